#pragma once
// Authenticode check of a file before it is run: an embedded signature, or a signed system catalog
// that lists the file's hash. The decision is the system verifier's (WinVerifyTrustEx, generic
// verification policy); this class only fixes how it is asked.
#include <windows.h>

#include <string_view>

namespace win32 {

class TFileTrust {
 public:
  // No check yet: ErrorCode is TRUST_E_NOSIGNATURE and IsFileAviable false.
  TFileTrust() = default;
  // Constructs and checks AFile at once (an empty name leaves the state of the default constructor).
  explicit TFileTrust(std::wstring_view AFile, bool AGetExtendedInfo = false,
                      std::wstring_view AExpectedSigner = {});

  // True when the file is trusted. AGetExtendedFileInfo has no effect.
  // AExpectedSigner empty: any signer the verifier trusts will do. Otherwise the leaf certificate of
  // the signature (of the file, or of the catalog that lists it) must carry that subject, either as
  // its display name (normally the CN) or as its whole subject ("CN=..., O=..., C=..."), compared
  // without regard to case; a trusted signature of another signer gives TRUST_E_SUBJECT_NOT_TRUSTED.
  // When the file has a broken or rejected embedded signature and no catalog lists it, ErrorCode
  // keeps the embedded signature's code; an unsigned file that no catalog lists gives TRUST_E_FAIL.
  bool Check(std::wstring_view AFileName, bool AGetExtendedFileInfo = false,
             std::wstring_view AExpectedSigner = {});
  // The same on a handle the caller keeps open (it needs GENERIC_READ), so that the caller can deny
  // writing and deleting from the check until the file is run. The file position is moved.
  bool Check(HANDLE AFile, bool AGetExtendedFileInfo = false, std::wstring_view AExpectedSigner = {});

  HRESULT ErrorCode() const { return FErrorCode; }
  bool IsFileAviable() const { return FIsFileAviable; }
  bool IsTrustVerify() const { return FErrorCode == S_OK; }

 private:
  HRESULT FErrorCode = TRUST_E_NOSIGNATURE;
  bool FIsFileAviable = false;
};

}  // namespace win32
