/*
 * Standard descriptors are swapped with dup2 and put back from a saved duplicate, so the code
 * under test needs no change. A capture lays such a swap over a pipe, where bytes gather until the
 * test reads them. The keyboard stands apart: the test types on the master while the code reads
 * the slave.
 */
#include "support/standard_streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace quorval::testing {

namespace {

// A pipe whose reading end never waits; returns the writing end.
int make_pipe(int& read_fd, int& write_fd) {
  int fds[2] = {-1, -1};
  EXPECT_EQ(pipe2(fds, O_CLOEXEC), 0);
  read_fd = fds[0];
  write_fd = fds[1];
  // Only the reading end is non-blocking; a write into a full pipe still waits for a reader.
  fcntl(read_fd, F_SETFL, O_NONBLOCK);
  return write_fd;
}

}  // namespace

StreamRedirect::StreamRedirect(int standard_fd, int target_fd) : standard_fd_(standard_fd) {
  point_at(target_fd);
}

StreamRedirect::StreamRedirect(int standard_fd, std::string_view path)
    : standard_fd_(standard_fd), opened_fd_(open(std::string(path).c_str(), O_RDWR | O_CLOEXEC)) {
  EXPECT_GE(opened_fd_, 0) << path;
  point_at(opened_fd_);
}

void StreamRedirect::point_at(int target_fd) {
  std::fflush(nullptr);
  saved_fd_ = dup(standard_fd_);
  EXPECT_GE(saved_fd_, 0);
  EXPECT_EQ(dup2(target_fd, standard_fd_), standard_fd_);
}

StreamRedirect::~StreamRedirect() { restore(); }

void StreamRedirect::restore() {
  // saved_fd_ is -1 once restored, so finish() followed by the destructors restores only once.
  if (saved_fd_ < 0) return;
  dup2(saved_fd_, standard_fd_);
  close(saved_fd_);
  saved_fd_ = -1;
  if (opened_fd_ >= 0) close(opened_fd_);
  opened_fd_ = -1;
}

// read_fd_ and write_fd_ must stay declared before redirect_: make_pipe fills them while redirect_
// is initialised, and default initialisers running later would set them back to -1.
CapturedOutput::CapturedOutput(int standard_fd)
    : redirect_(standard_fd, make_pipe(read_fd_, write_fd_)) {}

CapturedOutput::~CapturedOutput() {
  redirect_.restore();
  if (write_fd_ >= 0) close(write_fd_);
  close(read_fd_);
}

std::string CapturedOutput::take() {
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(read_fd_, buffer, sizeof buffer);
    if (got > 0) {
      bytes.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      return bytes;
    }
  }
}

std::string CapturedOutput::finish() {
  redirect_.restore();
  close(write_fd_);
  write_fd_ = -1;
  return take();
}

Keyboard::Keyboard() { EXPECT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0); }

Keyboard::~Keyboard() {
  close(master_);
  close(slave_);
}

bool Keyboard::raw() const {
  termios mode;
  return tcgetattr(slave_, &mode) == 0 && (mode.c_lflag & (ICANON | ECHO)) == 0;
}

void Keyboard::type(char key) const { ASSERT_EQ(write(master_, &key, 1), 1); }

// Waits up to 2000 ms; in raw mode a single byte can be enough.
bool Keyboard::line_waiting() const {
  pollfd slave_poll{slave_, POLLIN, 0};
  return poll(&slave_poll, 1, 2000) == 1;
}

std::string Keyboard::mode() const {
  termios mode{};
  if (tcgetattr(slave_, &mode) != 0) return "unreadable";
  return "lflag " + std::to_string(mode.c_lflag) + " iflag " + std::to_string(mode.c_iflag) +
         " oflag " + std::to_string(mode.c_oflag);
}

}  // namespace quorval::testing
