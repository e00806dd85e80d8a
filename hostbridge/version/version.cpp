// version: prints the version of the library hostbridge.

#include <cstdio>

#include "hostbridge/hostbridge.h"

int main() {
  std::printf("\nHOSTBRIDGE version info: %s\n", version());
  return 0;
}
