// Measures one start of a windowed program from outside it, on the X server of $DISPLAY:
//
//   window_startup_probe TITLE SETTLE_MS PROGRAM [ARG...]
//
// It watches the server for top-level windows being mapped, then starts PROGRAM, and takes the time from just
// before the program's exec to the moment the server reports a window titled TITLE mapped (shown). It then lets
// the program run for SETTLE_MS milliseconds (its first paint, its own start-up work), reads the program's peak
// resident memory (VmHWM), asks the window to close as its close button does, and waits for the program to end.
// Prints one line: "ms=<time to the window> peak_kb=<peak memory> status=<exit status>". Every wait is bounded;
// the exit status is 0 when all went well, 1 otherwise, 2 on wrong use.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "tools/x_close/close_request.h"

#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kWindowTimeout = std::chrono::seconds(30);
constexpr auto kExitTimeout = std::chrono::seconds(15);

std::string TitleOf(Display* display, Window window) {
  XTextProperty property{};
  std::string title;
  if (XGetWMName(display, window, &property) != 0 && property.value != nullptr) {
    title.assign(reinterpret_cast<const char*>(property.value), property.nitems);
    XFree(property.value);
  }
  return title;
}

// Waits until the server reports a window of that title mapped; its id, or 0 when the time is up or the program
// has ended.
Window WaitForMappedWindow(Display* display, const std::string& title, pid_t child) {
  const int fd = ConnectionNumber(display);
  const auto deadline = Clock::now() + kWindowTimeout;
  while (Clock::now() < deadline) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && TitleOf(display, event.xmap.window) == title) return event.xmap.window;
    }
    if (waitpid(child, nullptr, WNOHANG) == child) return 0;
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd, &readable);
    timeval wait{0, 2000};
    select(fd + 1, &readable, nullptr, nullptr, &wait);
  }
  return 0;
}

long PeakResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

// The program's exit status once it ends, or -1 when it had to be killed.
int WaitForExit(pid_t child) {
  const auto deadline = Clock::now() + kExitTimeout;
  int status = 0;
  while (Clock::now() < deadline) {
    if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: window_startup_probe TITLE SETTLE_MS PROGRAM [ARG...]\n");
    return 2;
  }
  const std::string title = argv[1];
  const long settleMs = std::strtol(argv[2], nullptr, 10);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "window_startup_probe: cannot open the display\n");
    return 1;
  }
  // Top-level windows are the root window's children: their mapping is reported to whoever watches the root's
  // substructure, from before the program starts.
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  const auto start = Clock::now();
  const pid_t child = fork();
  if (child < 0) return 1;
  if (child == 0) {
    close(ConnectionNumber(display));
    execvp(argv[3], argv + 3);
    std::_Exit(127);
  }
  const Window window = WaitForMappedWindow(display, title, child);
  const auto shown = Clock::now();
  if (window == 0) {
    std::fprintf(stderr, "window_startup_probe: no window titled \"%s\" was shown\n", title.c_str());
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return 1;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
  const long peakKb = PeakResidentKb(child);
  const bool closeSent = SendCloseRequest(display, window);
  if (!closeSent) std::fprintf(stderr, "window_startup_probe: the close request was refused\n");
  const int status = WaitForExit(child);
  XCloseDisplay(display);

  std::printf("ms=%.2f peak_kb=%ld status=%d\n", std::chrono::duration<double, std::milli>(shown - start).count(),
              peakKb, status);
  return closeSent && status == 0 && peakKb > 0 ? 0 : 1;
}
