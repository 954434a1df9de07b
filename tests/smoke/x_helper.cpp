// Two things the whole-program test needs from the X server that xdotool does not do:
//   x_helper close WINDOW   asks a window to close as its close button does (a WM_DELETE_WINDOW message),
//                           where xdotool's windowkill would destroy it instead;
//   x_helper clipboard      prints the text of the CLIPBOARD selection (empty when nobody owns it).
// Every wait is bounded; the exit status is 0 on success, 1 on failure, 2 on wrong use.
#include <X11/Xlib.h>

#include "tools/x_close/close_request.h"

#include <sys/select.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int Close(Display* display, const char* windowText) {
  char* end = nullptr;
  const unsigned long window = std::strtoul(windowText, &end, 0);
  if (end == windowText || *end != '\0' || window == 0) {
    std::fprintf(stderr, "x_helper: not a window id: %s\n", windowText);
    return 2;
  }
  if (!SendCloseRequest(display, window)) {
    std::fprintf(stderr, "x_helper: the close request for window %s was refused\n", windowText);
    return 1;
  }
  return 0;
}

// Waits up to the deadline for the answer to a selection request sent to window.
bool WaitForSelection(Display* display, Window window, std::chrono::steady_clock::time_point deadline,
                      XEvent& answer) {
  const int fd = ConnectionNumber(display);
  while (std::chrono::steady_clock::now() < deadline) {
    while (XPending(display) > 0) {
      XNextEvent(display, &answer);
      if (answer.type == SelectionNotify && answer.xselection.requestor == window) return true;
    }
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd, &readable);
    timeval wait{0, 50000};
    select(fd + 1, &readable, nullptr, nullptr, &wait);
  }
  return false;
}

int Clipboard(Display* display) {
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  const Atom property = XInternAtom(display, "X_HELPER_CLIPBOARD", False);
  if (XGetSelectionOwner(display, clipboard) == None) return 0;
  XConvertSelection(display, clipboard, utf8, property, window, CurrentTime);
  XFlush(display);

  XEvent answer{};
  if (!WaitForSelection(display, window, std::chrono::steady_clock::now() + std::chrono::seconds(5), answer)) {
    std::fprintf(stderr, "x_helper: the clipboard's owner did not answer\n");
    return 1;
  }
  if (answer.xselection.property == None) return 1;

  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, property, 0, 1 << 20, True, AnyPropertyType, &type, &format, &items,
                         &after, &data) != Success)
    return 1;
  if (data != nullptr) {
    if (format == 8) std::fwrite(data, 1, items, stdout);
    XFree(data);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool close = argc == 3 && std::strcmp(argv[1], "close") == 0;
  const bool clipboard = argc == 2 && std::strcmp(argv[1], "clipboard") == 0;
  if (!close && !clipboard) {
    std::fprintf(stderr, "usage: x_helper close WINDOW | x_helper clipboard\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "x_helper: cannot open the display\n");
    return 1;
  }
  const int status = close ? Close(display, argv[2]) : Clipboard(display);
  XCloseDisplay(display);
  return status;
}
