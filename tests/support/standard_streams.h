// This process's standard streams pointed elsewhere while code under test writes to them or
// reads from them, and a keyboard to type on.
#pragma once

#include <string>
#include <string_view>

namespace quorval::testing {

inline constexpr int kStandardInput = 0;
inline constexpr int kStandardOutput = 1;
inline constexpr int kStandardError = 2;

// Points a standard descriptor at another open descriptor until it goes; what was buffered in
// stdio before is flushed first, so that nothing of the test's own output lands there.
class StreamRedirect {
 public:
  StreamRedirect(int standard_fd, int target_fd);
  // Onto the named file, opened for reading and writing.
  StreamRedirect(int standard_fd, std::string_view path);
  ~StreamRedirect();
  StreamRedirect(const StreamRedirect&) = delete;
  StreamRedirect& operator=(const StreamRedirect&) = delete;
  void restore();

 private:
  void point_at(int target_fd);

  int standard_fd_;
  int saved_fd_ = -1;
  int opened_fd_ = -1;  // the named file's own descriptor
};

// Standard output (or another standard stream) into a pipe. take() reads what has arrived
// without waiting; finish() puts the stream back and returns the rest. Everything written must
// fit in the pipe.
class CapturedOutput {
 public:
  explicit CapturedOutput(int standard_fd = kStandardOutput);
  ~CapturedOutput();
  CapturedOutput(const CapturedOutput&) = delete;
  CapturedOutput& operator=(const CapturedOutput&) = delete;
  std::string take();
  std::string finish();

 private:
  int read_fd_ = -1;
  int write_fd_ = -1;
  StreamRedirect redirect_;
};

// A pseudo-terminal of its own as the keyboard, so that a test can watch its mode and type.
class Keyboard {
 public:
  Keyboard();
  ~Keyboard();
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;
  int slave() const { return slave_; }
  // True while the terminal is in raw mode (no line editing, no echo).
  bool raw() const;
  void type(char key) const;
  // Typed bytes reach the line discipline a little later; true once a whole line has.
  bool line_waiting() const;
  // The terminal's local, input and output mode flags, to compare before and after.
  std::string mode() const;

 private:
  int master_ = -1;
  int slave_ = -1;
};

}  // namespace quorval::testing
