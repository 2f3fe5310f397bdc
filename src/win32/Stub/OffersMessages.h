#pragma once
// The offer protocol's registered messages. An offer program registers the same names and so gets
// the same numbers for the length of the session.
#include <windows.h>

namespace stub::win {

struct TOffersMessages {
  UINT Show = 0;     // offer -> stub: WParam the offer window; stub -> offer: WParam the container
  UINT Close = 0;    // offer -> stub: WParam the modal result
  UINT Closed = 0;   // stub -> offer, posted: WParam the modal result, LParam 1 when the offer asked
  UINT Update = 0;   // stub -> offer, posted while the offer is shown
  UINT Resize = 0;   // offer -> stub: fit to the offer window's current size
};

// Registered on first use.
const TOffersMessages& OffersMessages();

}  // namespace stub::win
