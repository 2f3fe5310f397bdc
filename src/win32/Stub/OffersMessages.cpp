/*
 * Registers the offer protocol's five messages by fixed names, once per process, so each caller
 * gets the same numbers.
 */
#include "OffersMessages.h"

namespace stub::win {

const TOffersMessages& OffersMessages() {
  // C++ runs this lambda once, even when threads race to the first call.
  static const TOffersMessages messages = [] {
    TOffersMessages m;
    m.Show = RegisterWindowMessageW(L"TStubUtils-{9531985D-5D9D-49F8-9818-E811892F902B}");
    m.Close = RegisterWindowMessageW(L"TStubUtils-{36F675CC-81E7-4EF5-A8E2-5D940ED90475}");
    m.Closed = RegisterWindowMessageW(L"TStubUtils-{6B0D549B-6F03-475A-9600-A35A099950D8}");
    m.Update = RegisterWindowMessageW(L"TStubUtils-{8D116ECE-1738-47D9-BD9C-172411E20B8F}");
    m.Resize = RegisterWindowMessageW(L"TStubUtils-{0FD630F1-F29D-4DA9-953F-48F1A09F76B5}");
    return m;
  }();
  return messages;
}

}  // namespace stub::win
