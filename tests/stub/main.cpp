// End-to-end tests of the stub: the first argument is the stub executable under test.
#include <gtest/gtest.h>

#include <memory>

#include "StubProcess.h"
#include "VendorService.h"

namespace {

// Every stub of the run talks to the local vendor service (when one runs), never to the real hosts:
// attribution and analytics then answer at once and shutdown does not wait on a dead collector.
class LocalVendorService : public testing::Environment {
 public:
  void SetUp() override {
    const std::wstring url = stubtest::VendorService::Url();
    if (!url.empty()) bases_ = std::make_unique<stubtest::ScopedServiceBases>(url, url, true);
  }
  void TearDown() override { bases_.reset(); }

 private:
  std::unique_ptr<stubtest::ScopedServiceBases> bases_;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc < 2) {
    fwprintf(stderr, L"usage: stub_tests <gearwise-stub.exe> [gtest options]\n");
    return 2;
  }
  stubtest::SetStubPath(argv[1]);
  testing::AddGlobalTestEnvironment(new LocalVendorService);
  return RUN_ALL_TESTS();
}
