#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--headless") == 0) continue;
    std::fprintf(stderr, "usage: dashra [--headless]\n");
    return 2;
  }
  return 0;
}
