#include "close_request.h"

namespace {

// Set by RecordError while SendCloseRequest waits for the server's answer. Xlib reports a request's error to
// one handler for the whole process, whose default ends the process.
bool errorSeen = false;

int RecordError(Display*, XErrorEvent*) {
  errorSeen = true;
  return 0;
}

}  // namespace

bool SendCloseRequest(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;

  // Earlier requests' errors are not this request's.
  XSync(display, False);
  errorSeen = false;
  const auto previous = XSetErrorHandler(RecordError);
  const bool sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
  XSync(display, False);
  XSetErrorHandler(previous);
  return sent && !errorSeen;
}
