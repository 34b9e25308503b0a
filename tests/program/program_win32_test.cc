// The real quorval.exe converting real files in a temporary tree, its output redirected.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/rip_header.h"

namespace quorval {
namespace {

namespace fs = std::filesystem;

// Each test builds a Board in a temporary directory, runs quorval.exe through run_quorval and gets
// this Result back, then compares its exit status and text, and the RIP file left on disk, with
// what it expects. run_quorval starts the child on inheritable pipe ends, gives up its own copies
// and reads both pipes to their end before it asks for the status.
struct Result {
  DWORD exit_status = 0;
  std::string output;
  std::string errors;  // standard error
};

std::string read_all(HANDLE read_end) {
  std::string bytes;
  char buffer[4096];
  DWORD got = 0;
  // On a pipe, ReadFile fails once every write handle is closed and the buffered bytes are used
  // up, which is the normal end here. A read of zero bytes ends the loop as well.
  while (ReadFile(read_end, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    bytes.append(buffer, got);
  }
  // Takes over the handle, so a caller must not use or close it afterwards.
  CloseHandle(read_end);
  return bytes;
}

// quorval.exe lies beside the test program.
std::string program_path() {
  char path[MAX_PATH];
  const DWORD size = GetModuleFileNameA(nullptr, path, MAX_PATH);
  return (fs::path(std::string(path, size)).parent_path() / "quorval.exe").string();
}

// Runs quorval.exe in the directory with the command tail, standard output and standard error
// pipes of their own. Standard error carries a line or two, which its pipe holds until standard
// output has been read to its end.
Result run_quorval(const fs::path& directory, const std::string& tail) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  EXPECT_TRUE(CreatePipe(&read_end, &write_end, &inherit, 0));
  // The pipe call made both ends inheritable; the child should get just the write end, so the read
  // end is taken out of inheritance.
  SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
  HANDLE errors_read_end = nullptr;
  HANDLE errors_write_end = nullptr;
  // Asks for a 65536-byte buffer, so the child can write its few error lines without blocking
  // while the parent is still reading standard output.
  EXPECT_TRUE(CreatePipe(&errors_read_end, &errors_write_end, &inherit, 1 << 16));
  SetHandleInformation(errors_read_end, HANDLE_FLAG_INHERIT, 0);
  HANDLE null_input = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                  OPEN_EXISTING, 0, nullptr);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = null_input;
  startup.hStdOutput = write_end;
  startup.hStdError = errors_write_end;
  PROCESS_INFORMATION process{};
  const std::string program = program_path();
  // An empty tail gives a bare program name, a run without arguments. The string is not const
  // because CreateProcess takes a writable buffer.
  std::string command_line = "quorval.exe" + (tail.empty() ? "" : " " + tail);
  const std::string start = directory.string();
  EXPECT_TRUE(CreateProcessA(program.c_str(), command_line.data(), nullptr, nullptr, TRUE, 0,
                             nullptr, start.c_str(), &startup, &process))
      << program;
  // Must come before the reading: while the parent holds a write end of its own, the pipe never
  // reports its end and read_all would wait forever.
  CloseHandle(write_end);
  CloseHandle(errors_write_end);
  CloseHandle(null_input);
  Result result;
  result.output = read_all(read_end);
  result.errors = read_all(errors_read_end);
  // A child can close its output before it has ended, and its exit code would then read as
  // STILL_ACTIVE (259), so the wait comes first.
  WaitForSingleObject(process.hProcess, INFINITE);
  GetExitCodeProcess(process.hProcess, &result.exit_status);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return result;
}

using testing::file_bytes;

void write_file(const fs::path& path, std::string_view bytes) {
  // Binary mode keeps each CR LF as given. The temporary stream closes at the end of the
  // statement, so the bytes are written before a program starts.
  std::ofstream(path, std::ios::binary) << bytes;
}

// A redirected output keeps what came before the failure; the trap's line ends it.
bool ends_with_trap_line(const std::string& output, std::string_view line) {
  return output.ends_with(std::string(line) + "\r\n");
}

// The converter is expected to copy these bytes unchanged behind the RIP header, escape sequences
// included.
constexpr std::string_view kScreen = "\x1b[1;33mHello\r\n\x1b[0mBoard\r\n";
constexpr std::string_view kTitle = testing::kBoardTitle;

// start\QUORVAL.CFG naming home\ and screens\ under a temporary directory (on drive C: under
// Wine), and screens\HELLO1.BBS.
struct Board {
  fs::path root;

  explicit Board(const fs::path& parent = fs::temp_directory_path(), int border = 1) {
    // The process id separates test programs running side by side, the tick count separates boards
    // made one after another.
    root = parent / ("quorval-" + std::to_string(GetCurrentProcessId()) + "-" +
                     std::to_string(GetTickCount64()));
    fs::create_directories(root / "start");
    fs::create_directories(root / "home");
    fs::create_directories(root / "screens");
    write_configuration((root / "screens").string(), border);
    write_file(root / "screens" / "HELLO1.BBS", kScreen);
  }
  ~Board() {
    // The overloads taking an error code do not throw, as a destructor must not; a missing
    // HELLO1.RIP is simply passed over.
    std::error_code ignored;
    // A RIP file still marked read-only could otherwise keep the tree from being removed.
    fs::permissions(root / "screens" / "HELLO1.RIP", fs::perms::owner_write, fs::perm_options::add,
                    ignored);
    fs::remove_all(root, ignored);
  }
  // Writes four CR LF lines in a fixed order: home directory, screens directory, title, border
  // number. Calling it again replaces the file the constructor wrote.
  void write_configuration(const std::string& screens, int border) const {
    write_file(root / "start" / "QUORVAL.CFG", (root / "home").string() + "\r\n" + screens +
                                                   "\r\n" + std::string(kTitle) + "\r\n" +
                                                   std::to_string(border) + "\r\n");
  }
  Result run(const std::string& tail) const { return run_quorval(root / "start", tail); }
  std::string rip() const { return file_bytes(root / "screens" / "HELLO1.RIP"); }
};

TEST(WindowsProgram, EachBorderByteForByte) {
  for (const Border& border : borders()) {
    // The board lives for one pass, so each border starts in a new tree without the RIP file of
    // the one before.
    const Board board(fs::temp_directory_path(), border.number);
    const Result result = board.run("hello1.bbs");
    EXPECT_EQ(result.exit_status, 0u) << result.output;
    EXPECT_EQ(board.rip(), testing::rip_header(border.number) + std::string(kScreen))
        << "border " << border.number;
  }
}

TEST(WindowsProgram, NamesInAnyCaseWithEitherSeparator) {
  const Board board;
  fs::create_directories(board.root / "screens" / "Art");
  write_file(board.root / "screens" / "Art" / "Menu.Bbs", kScreen);
  // The screens directory in other letters and with forward slashes.
  std::string screens = (board.root / "SCREENS").string();
  // For example, C:\Temp\SCREENS becomes c:/temp/screens.
  for (char& c : screens) c = c == '\\' ? '/' : static_cast<char>(std::tolower(c));
  board.write_configuration(screens, 1);
  const Result result = board.run("art\\menu.bbs");
  EXPECT_EQ(result.exit_status, 0u) << result.output;
  EXPECT_EQ(file_bytes(board.root / "screens" / "Art" / "MENU.RIP"),
            testing::rip_header(1) + std::string(kScreen));
}

// Bit 0 of the mask stands for A, so Q is bit 16 and Y bit 24; the first clear bit gives the
// letter. Returns 0 when all nine are taken, which makes the caller skip.
char missing_drive() {
  const DWORD drives = GetLogicalDrives();
  for (char letter = 'Q'; letter <= 'Y'; ++letter) {
    if ((drives >> (letter - 'A') & 1u) == 0) return letter;
  }
  return 0;
}

TEST(WindowsProgram, DriveLetterOfNoDrive) {
  const char letter = missing_drive();
  if (letter == 0) GTEST_SKIP() << "every drive letter from Q to Y names a drive";
  const Board board;
  // Without a backslash after the colon the name is relative to the drive, and status 68 is
  // expected; the rooted form below expects 76.
  const Result relative = board.run(std::string(1, letter) + ":HELLO1.BBS");
  EXPECT_EQ(relative.exit_status, 68u);
  EXPECT_TRUE(ends_with_trap_line(relative.output, " Device Unavailable")) << relative.output;
  EXPECT_EQ(relative.errors, "quorval: " + std::string(1, letter) +
                                 ":HELLO1.BBS: cannot open: a drive letter names no drive on "
                                 "this system (error 68)\r\n");
  const Result rooted = board.run(std::string(1, letter) + ":\\HELLO1.BBS");
  EXPECT_EQ(rooted.exit_status, 76u);
  EXPECT_TRUE(ends_with_trap_line(rooted.output, " Path Not Found")) << rooted.output;
  EXPECT_FALSE(fs::exists(board.root / "screens" / "HELLO1.RIP"));
}

TEST(WindowsProgram, DriveLetterOfTheScreensDriveResolvesInItsCurrentDirectory) {
  const Board board;
  const std::string drive = board.root.root_name().string();
  // Gives a name such as C:hello1.bbs. The run starts in start\, so the file is found only if the
  // screens directory has become current on that drive.
  const Result result = board.run(drive + "hello1.bbs");
  EXPECT_EQ(result.exit_status, 0u) << result.output;
  EXPECT_EQ(board.rip(), testing::rip_header(1) + std::string(kScreen));
}

TEST(WindowsProgram, ScreensDirectoryOnAnotherDriveBecomesCurrentWithItsDrive) {
  const fs::path other = "Z:\\tmp";
  // If the temporary directory were on Z: too, the run would never change drives and the test
  // would show nothing.
  if (fs::temp_directory_path().root_name() == other.root_name() || !fs::is_directory(other)) {
    GTEST_SKIP() << "needs a second drive with a writable \\tmp, as Wine's Z:";
  }
  const Board board(other);
  // Starts the program on the temporary directory's drive, while the copied configuration still
  // names home and screens by full paths on Z:.
  const fs::path start =
      fs::temp_directory_path() / ("quorval-start-" + std::to_string(GetCurrentProcessId()));
  fs::create_directories(start);
  fs::copy_file(board.root / "start" / "QUORVAL.CFG", start / "QUORVAL.CFG",
                fs::copy_options::overwrite_existing);
  const Result result = run_quorval(start, "HELLO1.BBS");
  fs::remove_all(start);
  EXPECT_EQ(result.exit_status, 0u) << result.output;
  EXPECT_EQ(board.rip(), testing::rip_header(1) + std::string(kScreen));
}

TEST(WindowsProgram, ReadOnlyRipFileIsRefusedAndKept) {
  const Board board;
  const fs::path rip = board.root / "screens" / "HELLO1.RIP";
  // The old content is a marker: finding it afterwards shows that the refused run neither
  // truncated nor replaced the file.
  write_file(rip, "old");
  ASSERT_TRUE(SetFileAttributesA(rip.string().c_str(), FILE_ATTRIBUTE_READONLY));
  const Result result = board.run("HELLO1.BBS");
  EXPECT_EQ(result.exit_status, 75u);
  EXPECT_TRUE(ends_with_trap_line(result.output, " Error Number 75 ")) << result.output;
  EXPECT_EQ(file_bytes(rip), "old");
  SetFileAttributesA(rip.string().c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(WindowsProgram, RipFileAnotherWriterHoldsIsASharingViolation) {
  const Board board;
  const fs::path rip = board.root / "screens" / "HELLO1.RIP";
  write_file(rip, "old");
  // This handle shares reading and writing, so the refusal has to come from the program asking for
  // an open that tolerates no other writer.
  const HANDLE writer =
      CreateFileA(rip.string().c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  const Result result = board.run("HELLO1.BBS");
  // Closed before the file is read back and the board removed, since the handle does not share
  // deletion.
  CloseHandle(writer);
  EXPECT_EQ(result.exit_status, 70u);
  EXPECT_TRUE(ends_with_trap_line(result.output, " Error Number 70 ")) << result.output;
  EXPECT_EQ(file_bytes(rip), "old");
}

}  // namespace
}  // namespace quorval
