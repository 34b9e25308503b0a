// A sysop's folder on Windows: listed once into an index that finds a name in any case, paths
// joined with the system's separator, and only a regular file read, a device refused at once.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/folder_files.h"
#include "platform/whole_files.h"

namespace quorval {
namespace {

// A folder of its own under the system's temporary folder, removed with what it holds.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    char base[MAX_PATH + 1];
    GetTempPathA(sizeof base, base);
    path_ = std::string(base) + "quorval-folder-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(path_.c_str(), nullptr);
  }
  ~TemporaryFolder() {
    for (const char* name : {"Tiny.Icn", "FOLDER.ICN"}) {
      DeleteFileA((path_ + "\\" + name).c_str());
      RemoveDirectoryA((path_ + "\\" + name).c_str());
    }
    RemoveDirectoryA(path_.c_str());
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

TEST(WindowsFolderFiles, FoundInAnyCaseAndReadOnlyWhenARegularFile) {
  TemporaryFolder folder;
  const std::string file = folder.path() + "\\Tiny.Icn";
  const HANDLE made = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(made, INVALID_HANDLE_VALUE);
  DWORD put = 0;
  WriteFile(made, "0123456789", 10, &put, nullptr);
  CloseHandle(made);
  ASSERT_TRUE(CreateDirectoryA((folder.path() + "\\FOLDER.ICN").c_str(), nullptr));

  for (const std::string& listed : {folder.path(), folder.path() + "\\", folder.path() + "/"}) {
    SCOPED_TRACE(listed);
    FolderIndex index;
    std::string reason;
    ASSERT_TRUE(index.read(listed, reason)) << reason;
    const std::string* found = index.find("TINY.ICN");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(*found, "Tiny.Icn");
    EXPECT_EQ(index.path_of(*found),
              listed.size() > folder.path().size() ? listed + "Tiny.Icn" : listed + "\\Tiny.Icn");
    EXPECT_EQ(index.find("TINY"), nullptr);
  }

  const struct {
    std::string name;
    bool read;
    std::string bytes_or_reason;
  } cases[] = {
      {file, true, "0123"},
      {folder.path() + "\\FOLDER.ICN", false, "Is a directory"},
      {"NUL", false, "not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes, reason;
    ASSERT_EQ(read_file_start(c.name, 4, bytes, reason), c.read) << reason;
    EXPECT_EQ(c.read ? bytes : reason, c.bytes_or_reason);
  }

  std::string reason;
  FolderIndex missing;
  EXPECT_FALSE(missing.read(folder.path() + "\\none", reason));
  EXPECT_FALSE(reason.empty());
  reason.clear();
  EXPECT_FALSE(folder_readable(folder.path() + "\\none", reason));
  EXPECT_FALSE(reason.empty());
}

}  // namespace
}  // namespace quorval
