// End-to-end tests of the stub: the first argument is the stub executable under test.
#include <gtest/gtest.h>

#include "StubProcess.h"

int wmain(int argc, wchar_t** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc < 2) {
    fwprintf(stderr, L"usage: stub_tests <gearwise-stub.exe> [gtest options]\n");
    return 2;
  }
  stubtest::SetStubPath(argv[1]);
  return RUN_ALL_TESTS();
}
