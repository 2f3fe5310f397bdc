/*
 * Decides whether a file is trusted by asking the system verifier at most twice: first about an
 * embedded signature read through the open handle, then, if that fails, about a system catalog
 * that lists the file's hash. Check by name opens the file and hands the handle to Check by
 * handle. That overload loads the verifier functions for this call only and stops with
 * TRUST_E_PROVIDER_UNKNOWN when any is missing. Both checks go through Verify, which, when a
 * signer is expected, keeps the verifier's state long enough to read the leaf certificate and then
 * closes it. True means FErrorCode ended as S_OK.
 */
#include "FileTrust.h"

#include <wincrypt.h>
#include <wintrust.h>
#include <softpub.h>
#include <mscat.h>

#include "SystemLibrary.h"
#include "UniqueHandle.h"
#include "WideString.h"

namespace win32 {
namespace {

// The verifier and the catalog and certificate functions, loaded for a check only: start-up never
// needs them.
class TrustApi {
 public:
  // Any missing export makes Check fail with TRUST_E_PROVIDER_UNKNOWN before any function pointer
  // is called.
  bool Complete() const {
    return verify && providerData && providerSigner && calcHash && acquire && release && enumCatalog &&
           releaseCatalog && catalogInfo && nameString && nameToString;
  }

 private:
  // Declared before the function pointers so that the libraries exist when those members are
  // initialized from them, since members initialize in declaration order.
  SystemLibrary wintrust_{L"wintrust.dll"};
  SystemLibrary crypt32_{L"crypt32.dll"};

 public:
  decltype(&WinVerifyTrustEx) verify = wintrust_.Find("WinVerifyTrustEx");
  decltype(&WTHelperProvDataFromStateData) providerData = wintrust_.Find("WTHelperProvDataFromStateData");
  decltype(&WTHelperGetProvSignerFromChain) providerSigner = wintrust_.Find("WTHelperGetProvSignerFromChain");
  decltype(&CryptCATAdminCalcHashFromFileHandle) calcHash = wintrust_.Find("CryptCATAdminCalcHashFromFileHandle");
  decltype(&CryptCATAdminAcquireContext) acquire = wintrust_.Find("CryptCATAdminAcquireContext");
  decltype(&CryptCATAdminReleaseContext) release = wintrust_.Find("CryptCATAdminReleaseContext");
  decltype(&CryptCATAdminEnumCatalogFromHash) enumCatalog = wintrust_.Find("CryptCATAdminEnumCatalogFromHash");
  decltype(&CryptCATAdminReleaseCatalogContext) releaseCatalog = wintrust_.Find("CryptCATAdminReleaseCatalogContext");
  decltype(&CryptCATCatalogInfoFromContext) catalogInfo = wintrust_.Find("CryptCATCatalogInfoFromContext");
  decltype(&CertGetNameStringW) nameString = crypt32_.Find("CertGetNameStringW");
  decltype(&CertNameToStrW) nameToString = crypt32_.Find("CertNameToStrW");
};

// Offered to CryptCATAdminCalcHashFromFileHandle; it reports the size it used.
constexpr DWORD kHashBufferSize = 256;

// No window: the verifier must never ask an interactive user.
HWND NoUserWindow() { return static_cast<HWND>(INVALID_HANDLE_VALUE); }

HRESULT AskVerifier(const TrustApi& api, WINTRUST_DATA& data) {
  // WinVerifyTrustEx takes the action as a non-const GUID pointer, so the constant is copied to a
  // local first.
  GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
  return api.verify(NoUserWindow(), &action, &data);
}

// Each check reads from the start of the file; the caller or the previous check may have moved the
// position, and a failed seek is ignored.
void Rewind(HANDLE file) { SetFilePointerEx(file, LARGE_INTEGER{}, nullptr, FILE_BEGIN); }

std::u16string DisplayName(const TrustApi& api, PCCERT_CONTEXT cert) {
  // The first call, with no buffer, returns the size in characters including the terminating null;
  // the resize drops that null. Example: the name "abc" gives size 4, a 4-character buffer, then
  // length 3. Size 0 gives an empty string.
  const DWORD size = api.nameString(cert, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, nullptr, 0);
  std::u16string name(size, u'\0');
  api.nameString(cert, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, reinterpret_cast<wchar_t*>(name.data()), size);
  name.resize(size > 0 ? size - 1 : 0);
  return name;
}

std::u16string WholeSubject(const TrustApi& api, PCCERT_CONTEXT cert) {
  CERT_NAME_BLOB* subject = &cert->pCertInfo->Subject;
  // Same two-call pattern as DisplayName, here for the whole subject in X.500 string form.
  const DWORD size = api.nameToString(X509_ASN_ENCODING, subject, CERT_X500_NAME_STR, nullptr, 0);
  std::u16string name(size, u'\0');
  api.nameToString(X509_ASN_ENCODING, subject, CERT_X500_NAME_STR, reinterpret_cast<wchar_t*>(name.data()), size);
  name.resize(size > 0 ? size - 1 : 0);
  return name;
}

bool SameText(const std::u16string& a, std::wstring_view b) {
  // Ordinal comparison with case ignored (TRUE), so no locale rules apply.
  return CompareStringOrdinal(W(a), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
         CSTR_EQUAL;
}

// The leaf certificate of the first signer in the verifier's kept state.
bool SignerIs(const TrustApi& api, HANDLE stateData, std::wstring_view expected) {
  CRYPT_PROVIDER_DATA* provider = api.providerData(stateData);
  if (!provider) return false;
  // Signer index 0, not a counter-signer.
  CRYPT_PROVIDER_SGNR* signer = api.providerSigner(provider, 0, FALSE, 0);
  // A signer without a usable chain counts as the wrong signer, never as a match.
  if (!signer || signer->csCertChain == 0 || !signer->pasCertChain || !signer->pasCertChain[0].pCert) return false;
  PCCERT_CONTEXT leaf = signer->pasCertChain[0].pCert;
  return SameText(DisplayName(api, leaf), expected) || SameText(WholeSubject(api, leaf), expected);
}

// The verifier's state kept by WTD_STATEACTION_VERIFY, released by a closing call.
class VerifierState {
 public:
  VerifierState(const TrustApi& api, WINTRUST_DATA& data) : api_(api), data_(data) {}
  VerifierState(const VerifierState&) = delete;
  VerifierState& operator=(const VerifierState&) = delete;
  // Only state the verifier actually kept is closed; the closing call reuses the same
  // WINTRUST_DATA, switched to WTD_STATEACTION_CLOSE.
  ~VerifierState() {
    if (!data_.hWVTStateData) return;
    data_.dwStateAction = WTD_STATEACTION_CLOSE;
    AskVerifier(api_, data_);
  }

 private:
  const TrustApi& api_;
  WINTRUST_DATA& data_;
};

// Runs the verifier on a prepared subject. With an expected signer the verifier keeps its state so
// that the signer of a trusted signature can be read; without one nothing is kept.
HRESULT Verify(const TrustApi& api, WINTRUST_DATA& data, std::wstring_view expectedSigner) {
  data.cbStruct = sizeof(data);
  data.dwUIChoice = WTD_UI_NONE;
  // Revocation is not checked.
  data.fdwRevocationChecks = WTD_REVOKE_NONE;
  if (expectedSigner.empty()) {
    data.dwStateAction = WTD_STATEACTION_IGNORE;
    return AskVerifier(api, data);
  }
  data.dwStateAction = WTD_STATEACTION_VERIFY;
  VerifierState state(api, data);
  HRESULT result = AskVerifier(api, data);
  // The state is still open here because state is destroyed only when Verify returns. A trusted
  // signature from another signer becomes TRUST_E_SUBJECT_NOT_TRUSTED.
  if (result == S_OK && !SignerIs(api, data.hWVTStateData, expectedSigner)) result = TRUST_E_SUBJECT_NOT_TRUSTED;
  return result;
}

HRESULT EmbeddedCheck(const TrustApi& api, HANDLE file, std::wstring_view expectedSigner) {
  Rewind(file);
  WINTRUST_FILE_INFO info{};
  info.cbStruct = sizeof(info);
  // The verifier reads through the caller's handle; no path is given.
  info.hFile = file;
  WINTRUST_DATA data{};
  data.dwUnionChoice = WTD_CHOICE_FILE;
  data.pFile = &info;
  return Verify(api, data, expectedSigner);
}

class CatalogAdmin {
 public:
  explicit CatalogAdmin(const TrustApi& api) : api_(api) {
    // On failure the handle stays null, so the destructor skips the release and CatalogCheck
    // returns TRUST_E_FAIL.
    if (!api_.acquire(&admin_, nullptr, 0)) admin_ = nullptr;
  }
  CatalogAdmin(const CatalogAdmin&) = delete;
  CatalogAdmin& operator=(const CatalogAdmin&) = delete;
  ~CatalogAdmin() {
    if (admin_) api_.release(admin_, 0);
  }
  HCATADMIN get() const { return admin_; }

 private:
  const TrustApi& api_;
  HCATADMIN admin_ = nullptr;
};

class CatalogContext {
 public:
  CatalogContext(const TrustApi& api, HCATADMIN admin, HCATINFO catalog) : api_(api), admin_(admin), catalog_(catalog) {}
  CatalogContext(const CatalogContext&) = delete;
  CatalogContext& operator=(const CatalogContext&) = delete;
  ~CatalogContext() {
    // No catalog may list the hash, so only a non-null context is released.
    if (catalog_) api_.releaseCatalog(admin_, catalog_, 0);
  }
  HCATINFO get() const { return catalog_; }

 private:
  const TrustApi& api_;
  HCATADMIN admin_;
  HCATINFO catalog_;
};

// A system catalog that lists the file's hash, verified in place of an embedded signature.
HRESULT CatalogCheck(const TrustApi& api, HANDLE file, std::wstring_view expectedSigner) {
  Rewind(file);
  BYTE hash[kHashBufferSize];
  // In and out: it starts as the buffer size and comes back as the length of the hash written.
  DWORD hashSize = kHashBufferSize;
  // Every failure before the verifier is asked yields TRUST_E_FAIL, which Check reads as "no
  // catalog lists the file".
  if (!api.calcHash(file, &hashSize, hash, 0)) return TRUST_E_FAIL;
  CatalogAdmin admin(api);
  if (!admin.get()) return TRUST_E_FAIL;
  // With no previous catalog passed, the first catalog that lists the hash is returned; only that
  // one is tried.
  CatalogContext catalog(api, admin.get(), api.enumCatalog(admin.get(), hash, hashSize, 0, nullptr));
  if (!catalog.get()) return TRUST_E_FAIL;
  CATALOG_INFO catalogInfo{};
  catalogInfo.cbStruct = sizeof(catalogInfo);
  if (!api.catalogInfo(catalog.get(), &catalogInfo, 0)) return TRUST_E_FAIL;

  WINTRUST_CATALOG_INFO member{};
  member.cbStruct = sizeof(member);
  member.pcwszCatalogFilePath = catalogInfo.wszCatalogFile;
  member.hMemberFile = file;
  member.pbCalculatedFileHash = hash;
  member.cbCalculatedFileHash = hashSize;
  WINTRUST_DATA data{};
  data.dwUnionChoice = WTD_CHOICE_CATALOG;
  data.pCatalog = &member;
  return Verify(api, data, expectedSigner);
}

}  // namespace

TFileTrust::TFileTrust(std::wstring_view AFile, bool AGetExtendedInfo, std::wstring_view AExpectedSigner) {
  // The result is dropped; it stays readable through ErrorCode and IsTrustVerify.
  Check(AFile, AGetExtendedInfo, AExpectedSigner);
}

bool TFileTrust::Check(std::wstring_view AFileName, bool AGetExtendedFileInfo, std::wstring_view AExpectedSigner) {
  // Set before opening, so a failed open leaves TRUST_E_NOSIGNATURE.
  FErrorCode = TRUST_E_NOSIGNATURE;
  // Write sharing lets the file open even while another handle has it open for writing; this
  // handle closes when the call returns.
  UniqueHandle file(CreateFileW(W(U16(AFileName)), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  FIsFileAviable = static_cast<bool>(file);
  if (!file) return false;
  return Check(file.get(), AGetExtendedFileInfo, AExpectedSigner);
}

bool TFileTrust::Check(HANDLE AFile, bool, std::wstring_view AExpectedSigner) {
  FErrorCode = TRUST_E_NOSIGNATURE;
  // Both null and INVALID_HANDLE_VALUE count as no file.
  FIsFileAviable = AFile != nullptr && AFile != INVALID_HANDLE_VALUE;
  if (!FIsFileAviable) return false;
  // Loaded for this check only and unloaded when it returns.
  const TrustApi api;
  if (!api.Complete()) {
    FErrorCode = TRUST_E_PROVIDER_UNKNOWN;
    return false;
  }
  const HRESULT embedded = EmbeddedCheck(api, AFile, AExpectedSigner);
  FErrorCode = embedded;
  if (embedded != S_OK) {
    const HRESULT catalog = CatalogCheck(api, AFile, AExpectedSigner);
    // A signature that is there but fails says more than "no catalog lists the file".
    const bool noCatalog = catalog == TRUST_E_FAIL;
    // Traced: embedded TRUST_E_BAD_DIGEST with catalog TRUST_E_FAIL keeps TRUST_E_BAD_DIGEST;
    // embedded TRUST_E_NOSIGNATURE with catalog TRUST_E_FAIL gives TRUST_E_FAIL; any other catalog
    // result, S_OK included, replaces the embedded one.
    FErrorCode = noCatalog && embedded != TRUST_E_NOSIGNATURE ? embedded : catalog;
  }
  return FErrorCode == S_OK;
}

}  // namespace win32
