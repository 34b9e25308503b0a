// A folder's file is opened first and looked at after: a FIFO put in its place between the two
// cannot hold the run, however the swaps fall.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "platform/whole_files.h"
#include "support/temp_tree.h"

namespace quorval {
namespace {

using testing::TempTree;

TEST(FolderFileStart, OnlyARegularFileIsReadAndNothingWaits) {
  TempTree tree;
  tree.write("FILE.ICN", "0123456789");
  tree.make_directory("FOLDER.ICN");
  ASSERT_EQ(::mkfifo(tree.path("FIFO.ICN").c_str(), 0600), 0);
  const struct {
    std::string name;
    std::size_t limit;
    bool read;
    std::string bytes_or_reason;
  } cases[] = {
      {"FILE.ICN", 4, true, "0123"},
      {"FILE.ICN", 100, true, "0123456789"},
      {"FILE.ICN", 0, true, ""},
      {"FOLDER.ICN", 4, false, "Is a directory"},
      {"FIFO.ICN", 4, false, "not a regular file"},
      {"/dev/null", 4, false, "not a regular file"},
      {"MISSING.ICN", 4, false, "No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + " " + std::to_string(c.limit));
    std::string bytes = "left over", reason;
    const std::string path = c.name.starts_with('/') ? c.name : tree.path(c.name);
    ASSERT_EQ(read_file_start(path, c.limit, bytes, reason), c.read) << reason;
    EXPECT_EQ(c.read ? bytes : reason, c.bytes_or_reason);
  }
}

// Another thread swaps the name between a regular file and a FIFO as fast as it can, while
// this one reads it until it has met both. A read held in the FIFO's open is let go by opening
// the FIFO for writing through a name of its own, which succeeds only while a read waits in it,
// and the test fails.
TEST(FolderFileStart, AFileSwappedForAFifoCannotHoldTheRead) {
  TempTree tree;
  const std::string name = tree.path("X.ICN"), fifo = tree.path("fifo"), file = tree.path("file");
  const std::string swap_fifo = tree.path("swap_fifo"), swap_file = tree.path("swap_file");
  tree.write("file", "icon");
  tree.write("X.ICN", "icon");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::atomic<bool> done = false;
  std::thread swapper([&] {
    while (!done) {
      if (::link(fifo.c_str(), swap_fifo.c_str()) == 0) ::rename(swap_fifo.c_str(), name.c_str());
      if (::link(file.c_str(), swap_file.c_str()) == 0) ::rename(swap_file.c_str(), name.c_str());
    }
  });
  struct Met {
    int regular = 0, refused = 0;
  };
  // A loaded machine may leave either kind in place for a while: read on until both are met.
  constexpr int kReads = 3000;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  std::atomic<bool> held = false;
  auto reads = std::async(std::launch::async, [&] {
    Met met;
    for (int i = 0; !held && (i < kReads || ((met.regular == 0 || met.refused == 0) &&
                                             std::chrono::steady_clock::now() < give_up));
         ++i) {
      std::string bytes, reason;
      ++(read_file_start(name, 16, bytes, reason) ? met.regular : met.refused);
    }
    return met;
  });
  while (reads.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) {
      held = true;
      ::close(writer);
    }
  }
  done = true;
  swapper.join();
  const Met met = reads.get();
  EXPECT_FALSE(held) << "a read waited in the open of a FIFO";
  // Both kinds were met, or the test showed nothing.
  EXPECT_GT(met.regular, 0);
  EXPECT_GT(met.refused, 0);
}

}  // namespace
}  // namespace quorval
