#include "FileTrust.h"

#include <wincrypt.h>
#include <wintrust.h>
#include <softpub.h>
#include <mscat.h>

#include "UniqueHandle.h"

namespace win32 {
namespace {

// Offered to CryptCATAdminCalcHashFromFileHandle; it reports the size it used.
constexpr DWORD kHashBufferSize = 256;

// No window: the verifier must never ask an interactive user.
HWND NoUserWindow() { return static_cast<HWND>(INVALID_HANDLE_VALUE); }

HRESULT AskVerifier(WINTRUST_DATA& data) {
  GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
  return WinVerifyTrustEx(NoUserWindow(), &action, &data);
}

void Rewind(HANDLE file) { SetFilePointerEx(file, LARGE_INTEGER{}, nullptr, FILE_BEGIN); }

std::wstring DisplayName(PCCERT_CONTEXT cert) {
  const DWORD size = CertGetNameStringW(cert, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, nullptr, 0);
  std::wstring name(size, L'\0');
  CertGetNameStringW(cert, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, name.data(), size);
  name.resize(size > 0 ? size - 1 : 0);
  return name;
}

std::wstring WholeSubject(PCCERT_CONTEXT cert) {
  CERT_NAME_BLOB* subject = &cert->pCertInfo->Subject;
  const DWORD size = CertNameToStrW(X509_ASN_ENCODING, subject, CERT_X500_NAME_STR, nullptr, 0);
  std::wstring name(size, L'\0');
  CertNameToStrW(X509_ASN_ENCODING, subject, CERT_X500_NAME_STR, name.data(), size);
  name.resize(size > 0 ? size - 1 : 0);
  return name;
}

bool SameText(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
         CSTR_EQUAL;
}

// The leaf certificate of the first signer in the verifier's kept state.
bool SignerIs(HANDLE stateData, const std::wstring& expected) {
  CRYPT_PROVIDER_DATA* provider = WTHelperProvDataFromStateData(stateData);
  if (!provider) return false;
  CRYPT_PROVIDER_SGNR* signer = WTHelperGetProvSignerFromChain(provider, 0, FALSE, 0);
  if (!signer || signer->csCertChain == 0 || !signer->pasCertChain || !signer->pasCertChain[0].pCert) return false;
  PCCERT_CONTEXT leaf = signer->pasCertChain[0].pCert;
  return SameText(DisplayName(leaf), expected) || SameText(WholeSubject(leaf), expected);
}

// The verifier's state kept by WTD_STATEACTION_VERIFY, released by a closing call.
class VerifierState {
 public:
  explicit VerifierState(WINTRUST_DATA& data) : data_(data) {}
  VerifierState(const VerifierState&) = delete;
  VerifierState& operator=(const VerifierState&) = delete;
  ~VerifierState() {
    if (!data_.hWVTStateData) return;
    data_.dwStateAction = WTD_STATEACTION_CLOSE;
    AskVerifier(data_);
  }

 private:
  WINTRUST_DATA& data_;
};

// Runs the verifier on a prepared subject. With an expected signer the verifier keeps its state so
// that the signer of a trusted signature can be read; without one nothing is kept.
HRESULT Verify(WINTRUST_DATA& data, const std::wstring& expectedSigner) {
  data.cbStruct = sizeof(data);
  data.dwUIChoice = WTD_UI_NONE;
  data.fdwRevocationChecks = WTD_REVOKE_NONE;
  if (expectedSigner.empty()) {
    data.dwStateAction = WTD_STATEACTION_IGNORE;
    return AskVerifier(data);
  }
  data.dwStateAction = WTD_STATEACTION_VERIFY;
  VerifierState state(data);
  HRESULT result = AskVerifier(data);
  if (result == S_OK && !SignerIs(data.hWVTStateData, expectedSigner)) result = TRUST_E_SUBJECT_NOT_TRUSTED;
  return result;
}

HRESULT EmbeddedCheck(HANDLE file, const std::wstring& expectedSigner) {
  Rewind(file);
  WINTRUST_FILE_INFO info{};
  info.cbStruct = sizeof(info);
  info.hFile = file;
  WINTRUST_DATA data{};
  data.dwUnionChoice = WTD_CHOICE_FILE;
  data.pFile = &info;
  return Verify(data, expectedSigner);
}

class CatalogAdmin {
 public:
  CatalogAdmin() {
    if (!CryptCATAdminAcquireContext(&admin_, nullptr, 0)) admin_ = nullptr;
  }
  CatalogAdmin(const CatalogAdmin&) = delete;
  CatalogAdmin& operator=(const CatalogAdmin&) = delete;
  ~CatalogAdmin() {
    if (admin_) CryptCATAdminReleaseContext(admin_, 0);
  }
  HCATADMIN get() const { return admin_; }

 private:
  HCATADMIN admin_ = nullptr;
};

class CatalogContext {
 public:
  CatalogContext(HCATADMIN admin, HCATINFO catalog) : admin_(admin), catalog_(catalog) {}
  CatalogContext(const CatalogContext&) = delete;
  CatalogContext& operator=(const CatalogContext&) = delete;
  ~CatalogContext() {
    if (catalog_) CryptCATAdminReleaseCatalogContext(admin_, catalog_, 0);
  }
  HCATINFO get() const { return catalog_; }

 private:
  HCATADMIN admin_;
  HCATINFO catalog_;
};

// A system catalog that lists the file's hash, verified in place of an embedded signature.
HRESULT CatalogCheck(HANDLE file, const std::wstring& expectedSigner) {
  Rewind(file);
  BYTE hash[kHashBufferSize];
  DWORD hashSize = kHashBufferSize;
  if (!CryptCATAdminCalcHashFromFileHandle(file, &hashSize, hash, 0)) return TRUST_E_FAIL;
  CatalogAdmin admin;
  if (!admin.get()) return TRUST_E_FAIL;
  CatalogContext catalog(admin.get(), CryptCATAdminEnumCatalogFromHash(admin.get(), hash, hashSize, 0, nullptr));
  if (!catalog.get()) return TRUST_E_FAIL;
  CATALOG_INFO catalogInfo{};
  catalogInfo.cbStruct = sizeof(catalogInfo);
  if (!CryptCATCatalogInfoFromContext(catalog.get(), &catalogInfo, 0)) return TRUST_E_FAIL;

  WINTRUST_CATALOG_INFO member{};
  member.cbStruct = sizeof(member);
  member.pcwszCatalogFilePath = catalogInfo.wszCatalogFile;
  member.hMemberFile = file;
  member.pbCalculatedFileHash = hash;
  member.cbCalculatedFileHash = hashSize;
  WINTRUST_DATA data{};
  data.dwUnionChoice = WTD_CHOICE_CATALOG;
  data.pCatalog = &member;
  return Verify(data, expectedSigner);
}

}  // namespace

TFileTrust::TFileTrust(const std::wstring& AFile, bool AGetExtendedInfo, const std::wstring& AExpectedSigner) {
  Check(AFile, AGetExtendedInfo, AExpectedSigner);
}

bool TFileTrust::Check(const std::wstring& AFileName, bool AGetExtendedFileInfo, const std::wstring& AExpectedSigner) {
  FErrorCode = TRUST_E_NOSIGNATURE;
  UniqueHandle file(CreateFileW(AFileName.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  FIsFileAviable = static_cast<bool>(file);
  if (!file) return false;
  return Check(file.get(), AGetExtendedFileInfo, AExpectedSigner);
}

bool TFileTrust::Check(HANDLE AFile, bool, const std::wstring& AExpectedSigner) {
  FErrorCode = TRUST_E_NOSIGNATURE;
  FIsFileAviable = AFile != nullptr && AFile != INVALID_HANDLE_VALUE;
  if (!FIsFileAviable) return false;
  const HRESULT embedded = EmbeddedCheck(AFile, AExpectedSigner);
  FErrorCode = embedded;
  if (embedded != S_OK) {
    const HRESULT catalog = CatalogCheck(AFile, AExpectedSigner);
    // A signature that is there but fails says more than "no catalog lists the file".
    const bool noCatalog = catalog == TRUST_E_FAIL;
    FErrorCode = noCatalog && embedded != TRUST_E_NOSIGNATURE ? embedded : catalog;
  }
  return FErrorCode == S_OK;
}

}  // namespace win32
