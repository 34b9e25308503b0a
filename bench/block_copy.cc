// The reference for the largest screen: a plain copy of one file to another through 512-byte
// reads and writes, the block size the program itself keeps.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: block_copy FROM TO\n");
    return 2;
  }
  const int in = open(argv[1], O_RDONLY | O_CLOEXEC);
  const int out = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (in < 0 || out < 0) {
    std::perror("block_copy");
    return 1;
  }
  char block[512];
  for (;;) {
    const ssize_t got = read(in, block, sizeof block);
    if (got == 0) break;
    if (got < 0 || write(out, block, static_cast<size_t>(got)) != got) {
      std::perror("block_copy");
      return 1;
    }
  }
  return close(out) == 0 && close(in) == 0 ? 0 : 1;
}
