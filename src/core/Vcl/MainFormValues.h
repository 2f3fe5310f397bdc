#pragma once
// The value queries an offer window's thread sends to the main form (WM_STUB_GET_VALUE and
// WM_STUB_SET_VALUE). Results are pointer-sized: values 2, 3 and 4 are handles and object
// references, which a 64-bit build must not cut.
#include <cstdint>
#include <optional>
#include <string_view>

#include "Vcl/UITypes.h"

namespace vcl {

// The offers module as the main form sees it. Until the offers module is initialised it is
// the do-nothing TNoOffers.
class IMainFormOffers {
 public:
  virtual ~IMainFormOffers() = default;
  virtual bool Initialized() const = 0;
  virtual bool OfferShown() const = 0;
  virtual uintptr_t ThreadWindow() const = 0;  // the offers thread's window handle
  virtual int32_t CaptionDecrement() const = 0;
  virtual void SetCaptionDecrement(int32_t value) = 0;
  virtual TColor CaptionColor() const = 0;
  virtual void SetCaptionColor(TColor value) = 0;
  // Keep the form's caption-text flag, icon resource name and caption from before the offer
  // changed them (only while an offer is shown).
  virtual void SaveShowCaptionText(bool value) = 0;
  virtual void SaveIcon(std::u16string_view resourceName) = 0;
  virtual void SaveCaption(std::u16string_view caption) = 0;
  // Closes the offer shown (the main form's close request and its end).
  virtual void CloseOffer() = 0;
};

class TNoOffers : public IMainFormOffers {
 public:
  bool Initialized() const override { return false; }
  bool OfferShown() const override { return false; }
  uintptr_t ThreadWindow() const override { return 0; }
  int32_t CaptionDecrement() const override { return 0; }
  void SetCaptionDecrement(int32_t) override {}
  TColor CaptionColor() const override { return clNone; }
  void SetCaptionColor(TColor) override {}
  void SaveShowCaptionText(bool) override {}
  void SaveIcon(std::u16string_view) override {}
  void SaveCaption(std::u16string_view) override {}
  void CloseOffer() override {}
};

// Value indexes.
constexpr uint32_t kValueCaptionHeight = 0;
constexpr uint32_t kValueCaptionDecrement = 1;
constexpr uint32_t kValueOffersWindow = 2;
constexpr uint32_t kValueCurrentPage = 3;
constexpr uint32_t kValueFormIcon = 4;
constexpr uint32_t kValueCaptionColor = 5;
constexpr uint32_t kValueShowCaptionText = 6;
constexpr uint32_t kValueVisible = 8;

// The form's side of a query.
struct TMainFormValueFacts {
  uintptr_t CurrentPage = 0;  // the current page's window handle; 0 without a page
  uintptr_t FormIcon = 0;     // the form's icon bitmap handle; 0 without one
  TColor BackgroundColor = 0;
  bool ShowCaptionText = false;
  int32_t CaptionHeight = 34;
};

// WM_STUB_GET_VALUE: the answer for the index; 0 for any other index.
intptr_t MainFormGetValue(uint32_t index, const IMainFormOffers& offers, const TMainFormValueFacts& facts);

// WM_STUB_SET_VALUE: the result, and what changes on the form.
struct TMainFormSetValue {
  intptr_t Result = 0;
  std::optional<bool> ShowCaptionText;
  std::optional<bool> FormVisible;
  std::optional<bool> TrayIconVisible;
};
struct TMainFormSetFacts {
  bool ShowCaptionText = false;
  bool HasPage = false;      // false in a silent run: the form is never shown then
  bool TrayIconAllowed = true;  // false with /HideTrayIcon
};
// Flags take the value's low byte (non-zero = true).
TMainFormSetValue MainFormSetValue(uint32_t index, intptr_t value, IMainFormOffers& offers,
                                   const TMainFormSetFacts& facts);

}  // namespace vcl
