#pragma once
// The main form's values an offer may change while it is shown (caption strip offset and colour,
// icon, caption text and whether it shows), kept so that the form comes back as it was.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace stub::offers {

// TStubOfferParams. The main form fills it through the value messages and the offer data while an
// offer is shown; every reset gives 0, empty, -1, -1, empty.
class TStubOfferParams {
 public:
  static constexpr int32_t kNotSaved = -1;
  static constexpr int32_t kNoColor = -1;

  void Reset();

  // Set by the offer (WM_STUB_SET_VALUE 1 and 5), read by the main form while the offer is shown.
  int32_t MainFormCaptionDecrement() const { return FCaptionDecrement; }
  void SetMainFormCaptionDecrement(int32_t value) { FCaptionDecrement = value; }
  int32_t MainFormCaptionColor() const { return FCaptionColor; }
  void SetMainFormCaptionColor(int32_t value) { FCaptionColor = value; }

  // The form's own values, saved when an offer first changes them. An offer that changes a value
  // twice must not make its own first value the one restored, so only the first change saves.
  void SaveShowCaptionText(bool current);
  void SaveIcon(std::u16string_view resourceName);
  void SaveCaptionText(std::u16string_view caption);

  // -1 when not saved, else 0 or 1.
  int32_t MainFormShowCaptionText() const { return FShowCaptionText; }
  const std::u16string& MainFormIcon() const { return FIcon; }
  const std::u16string& MainFormCaptionText() const { return FCaptionText; }

 private:
  int32_t FCaptionDecrement = 0;
  std::u16string FIcon;
  int32_t FCaptionColor = kNoColor;
  int32_t FShowCaptionText = kNotSaved;
  std::u16string FCaptionText;
  bool FIconSaved = false;
  bool FCaptionTextSaved = false;
};

// What the close gives back to the main form (restore step 4).
struct TMainFormRestore {
  // The icon's resource name; empty: the form reloads its own picture.
  std::u16string icon;
  std::optional<bool> showCaptionText;  // WM_STUB_SET_VALUE 6, only when it was saved
  std::optional<std::u16string> caption;  // only when a non-empty caption was saved
};
TMainFormRestore MainFormRestore(const TStubOfferParams& params);

}  // namespace stub::offers
