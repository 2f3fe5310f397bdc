#include "TrustedRoot.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace stubtest {

TrustedRoot::TrustedRoot(const std::string& pemPath) {
  std::ifstream file(pemPath, std::ios::binary);
  std::stringstream pem;
  pem << file.rdbuf();
  const std::string text = pem.str();
  DWORD size = 0;
  if (text.empty() || !CryptStringToBinaryA(text.c_str(), static_cast<DWORD>(text.size()), CRYPT_STRING_BASE64HEADER,
                                            nullptr, &size, nullptr, nullptr))
    return;
  std::vector<BYTE> der(size);
  if (!CryptStringToBinaryA(text.c_str(), static_cast<DWORD>(text.size()), CRYPT_STRING_BASE64HEADER, der.data(),
                            &size, nullptr, nullptr))
    return;
  store_ = CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_LOCAL_MACHINE, L"ROOT");
  if (!store_) return;
  CertAddEncodedCertificateToStore(store_, X509_ASN_ENCODING, der.data(), size, CERT_STORE_ADD_REPLACE_EXISTING,
                                   &added_);
}

TrustedRoot::~TrustedRoot() {
  // Deleting frees the context it is given.
  if (added_) CertDeleteCertificateFromStore(CertDuplicateCertificateContext(added_));
  if (added_) CertFreeCertificateContext(added_);
  if (store_) CertCloseStore(store_, 0);
}

bool TrustedRoot::IsTrusted() const {
  if (!store_ || !added_) return false;
  PCCERT_CONTEXT found = CertFindCertificateInStore(store_, X509_ASN_ENCODING, 0, CERT_FIND_EXISTING, added_, nullptr);
  if (!found) return false;
  CertFreeCertificateContext(found);
  return true;
}

void FakeInstallerTrustSuite::SetUpTestSuite() {
  root_ = new TrustedRoot(std::string(GEARWISE_STUB_TEST_DIR) + "/fake_installer_trust/pki/ca.pem");
}

void FakeInstallerTrustSuite::TearDownTestSuite() {
  delete root_;
  root_ = nullptr;
}

}  // namespace stubtest
