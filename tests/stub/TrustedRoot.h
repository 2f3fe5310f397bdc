#pragma once
// Makes the test prefix trust a test CA's root certificate (the local machine's "ROOT" store) for as
// long as the object lives. Wine's verifier does not look at the chain, but on Windows the signed
// test installers are only trusted through this root.
#include <windows.h>
#include <wincrypt.h>

#include <string>

#include <gtest/gtest.h>

namespace stubtest {

class TrustedRoot {
 public:
  explicit TrustedRoot(const std::string& pemPath);
  ~TrustedRoot();
  TrustedRoot(const TrustedRoot&) = delete;
  TrustedRoot& operator=(const TrustedRoot&) = delete;

  bool Added() const { return added_ != nullptr; }
  // Whether the local machine's root store holds this certificate now.
  bool IsTrusted() const;

 private:
  HCERTSTORE store_ = nullptr;
  PCCERT_CONTEXT added_ = nullptr;
};

// A suite whose stubs download the signed fake full installer: the root of the CA that signed it is
// trusted while the suite runs.
class FakeInstallerTrustSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();

 private:
  static inline TrustedRoot* root_ = nullptr;
};

}  // namespace stubtest
