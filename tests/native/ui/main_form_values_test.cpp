/*
 * Checks the main form's numeric value protocol and the parsing of offer data. MainFormGetValue
 * and MainFormSetValue read or change one value chosen by an index, and reach offer state through
 * IMainFormOffers. TNoOffers stands for the offers module before its Init, and FakeOffers records
 * what a set passes on. ParseOfferData reads a little-endian block of kind, length and bytes, and
 * OfferCaptionText and OfferIconWithinCap work on its result. The last tests run the value calls
 * over a TOffersModule whose windows never show an offer.
 */
#include "Vcl/MainFormValues.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ui/PictureBytes.h"
#include "Vcl/MainFormOfferData.h"

namespace {

// Every getter returns a public field and every setter writes one, so a test can prepare offer
// state and then check what a set call wrote; saved caption flags are kept in call order and
// closes are only counted.
class FakeOffers : public vcl::IMainFormOffers {
 public:
  bool Initialized() const override { return initialized; }
  bool OfferShown() const override { return shown; }
  uintptr_t ThreadWindow() const override { return threadWindow; }
  int32_t CaptionDecrement() const override { return decrement; }
  void SetCaptionDecrement(int32_t value) override { decrement = value; }
  vcl::TColor CaptionColor() const override { return color; }
  void SetCaptionColor(vcl::TColor value) override { color = value; }
  void SaveShowCaptionText(bool value) override { saved.push_back(value); }
  void SaveIcon(std::u16string_view) override {}
  void SaveCaption(std::u16string_view) override {}
  void CloseOffer() override { ++closes; }

  bool initialized = true;
  bool shown = false;
  uintptr_t threadWindow = 0;
  int32_t decrement = 12;
  vcl::TColor color = 0x123456;
  std::vector<bool> saved;
  int closes = 0;
};

// Handles and object references near the top of the address space survive as results.
constexpr uintptr_t kHighHandle = static_cast<uintptr_t>(INTPTR_MAX) - 0x0F;

TEST(MainFormValues, GetAnswersByIndex) {
  vcl::TMainFormValueFacts facts;
  facts.CurrentPage = kHighHandle;
  facts.FormIcon = kHighHandle - 1;
  facts.BackgroundColor = 0xFAFAFA;
  facts.ShowCaptionText = true;

  vcl::TNoOffers none;
  FakeOffers offers;
  offers.threadWindow = kHighHandle - 2;

  // Index 0 answers 34 whatever the facts. Indexes 1 and 2 come from the offers side and read 0
  // until its module is initialized.
  EXPECT_EQ(vcl::MainFormGetValue(0, none, facts), 34);
  EXPECT_EQ(vcl::MainFormGetValue(1, none, facts), 0);  // before the offers module's Init
  EXPECT_EQ(vcl::MainFormGetValue(2, none, facts), 0);
  EXPECT_EQ(vcl::MainFormGetValue(1, offers, facts), 12);
  // The thread window, and below it the current page and form icon, travel through the integer
  // result and come back whole when cast to uintptr_t.
  EXPECT_EQ(static_cast<uintptr_t>(vcl::MainFormGetValue(2, offers, facts)), kHighHandle - 2);
  EXPECT_EQ(static_cast<uintptr_t>(vcl::MainFormGetValue(3, none, facts)), kHighHandle);
  EXPECT_EQ(static_cast<uintptr_t>(vcl::MainFormGetValue(4, none, facts)), kHighHandle - 1);
  EXPECT_EQ(vcl::MainFormGetValue(5, offers, facts), 0xFAFAFA);  // no offer shown: the background
  offers.shown = true;
  EXPECT_EQ(vcl::MainFormGetValue(5, offers, facts), 0x123456);
  // Index 6 gives the caption flag as 1 or 0, and every index from 7 up, including the largest,
  // gives 0.
  EXPECT_EQ(vcl::MainFormGetValue(6, none, facts), 1);
  for (uint32_t other : {7u, 8u, 9u, 0xFFFFFFFFu}) EXPECT_EQ(vcl::MainFormGetValue(other, offers, facts), 0);
}

TEST(MainFormValues, SetChangesOnlyWhatItMay) {
  vcl::TNoOffers none;
  FakeOffers offers;
  const vcl::TMainFormSetFacts interactive{false, true, true};

  // Without an initialized offers module a set of the decrement is refused with 0; with one it
  // returns 1 and reaches SetCaptionDecrement.
  EXPECT_EQ(vcl::MainFormSetValue(1, 40, none, interactive).Result, 0);
  EXPECT_EQ(vcl::MainFormSetValue(1, 40, offers, interactive).Result, 1);
  EXPECT_EQ(offers.decrement, 40);
  EXPECT_EQ(vcl::MainFormSetValue(5, 0x00FF00, offers, interactive).Result, 1);
  EXPECT_EQ(offers.color, 0x00FF00);

  // The caption flag takes the low byte; the old flag is kept only while an offer is shown.
  auto set = vcl::MainFormSetValue(6, 0x100, offers, interactive);
  // 0x100 has a zero low byte, so the flag turns off. This index returns 0 even though the set
  // took effect, and nothing is saved while no offer shows.
  EXPECT_EQ(set.Result, 0);
  EXPECT_EQ(set.ShowCaptionText, false);
  EXPECT_TRUE(offers.saved.empty());
  offers.shown = true;
  EXPECT_EQ(vcl::MainFormSetValue(6, 0x101, offers, interactive).ShowCaptionText, true);
  // With an offer shown, SaveShowCaptionText is called once, here with false, before the new value
  // is returned.
  EXPECT_EQ(offers.saved, (std::vector<bool>{false}));
  // TNoOffers does not stop the caption flag from being set.
  EXPECT_EQ(vcl::MainFormSetValue(6, 1, none, interactive).ShowCaptionText, true);

  // Index 8 sets form and tray icon visibility together from the low byte: 1 shows both, and
  // 0x200, whose low byte is 0, hides the form.
  set = vcl::MainFormSetValue(8, 1, offers, interactive);
  EXPECT_EQ(set.FormVisible, true);
  EXPECT_EQ(set.TrayIconVisible, true);
  EXPECT_EQ(vcl::MainFormSetValue(8, 0x200, offers, interactive).FormVisible, false);

  // A silent run never shows its form, and /HideTrayIcon keeps the icon hidden; hiding still works.
  const vcl::TMainFormSetFacts silentHidden{false, false, false};
  set = vcl::MainFormSetValue(8, 1, offers, silentHidden);
  EXPECT_FALSE(set.FormVisible);
  EXPECT_FALSE(set.TrayIconVisible);
  set = vcl::MainFormSetValue(8, 0, offers, silentHidden);
  EXPECT_EQ(set.FormVisible, false);
  EXPECT_EQ(set.TrayIconVisible, false);

  // Index 3 cannot be set: the call returns 0 and leaves every output flag false.
  set = vcl::MainFormSetValue(3, 1, offers, interactive);
  EXPECT_EQ(set.Result, 0);
  EXPECT_FALSE(set.FormVisible || set.ShowCaptionText || set.TrayIconVisible);
}

// Builds a block as the parser reads it: kind and length as 32-bit little-endian words, then the
// raw bytes, whose count need not match the length.
std::vector<uint8_t> OfferMessage(int32_t kind, int32_t length, std::vector<uint8_t> data) {
  std::vector<uint8_t> block;
  for (int shift = 0; shift < 32; shift += 8) block.push_back(static_cast<uint8_t>(static_cast<uint32_t>(kind) >> shift));
  for (int shift = 0; shift < 32; shift += 8) block.push_back(static_cast<uint8_t>(static_cast<uint32_t>(length) >> shift));
  block.insert(block.end(), data.begin(), data.end());
  return block;
}

// Writes each UTF-16 code unit low byte first, the order the caption parser reads.
std::vector<uint8_t> Utf16(std::u16string_view text) {
  std::vector<uint8_t> bytes;
  for (char16_t c : text) {
    bytes.push_back(static_cast<uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  return bytes;
}

TEST(OfferData, OnlyDataKind77288OfAtLeastEightBytes) {
  const auto block = OfferMessage(7, 2, Utf16(u"A"));
  // Only message 77288 is accepted, and only when a non-null block holds at least the 8 header
  // bytes; any other call gives no result at all.
  EXPECT_FALSE(vcl::ParseOfferData(77287, block.data(), block.size()));
  EXPECT_FALSE(vcl::ParseOfferData(77288, block.data(), 7));
  EXPECT_FALSE(vcl::ParseOfferData(77288, nullptr, 16));
  const auto offer = vcl::ParseOfferData(77288, block.data(), block.size());
  ASSERT_TRUE(offer);
  // Kind 7 is read as a caption.
  EXPECT_EQ(offer->Kind, vcl::kOfferDataCaption);
  EXPECT_EQ(vcl::OfferCaptionText(*offer), u"A");
}

TEST(OfferData, LengthsThatDoNotFitMeanNoData) {
  struct Case {
    const char* what;
    int32_t length;
    size_t bytesAfterHeader;
    bool present;
  } cases[] = {
      {"N = 0", 0, 4, false},
      {"N negative", -1, 4, false},
      {"N that would wrap 8 + N in 32 bits", 0x7FFFFFFF, 4, false},
      {"block shorter than 8 + N", 4, 3, false},
      {"exactly 8 + N", 4, 4, true},
      {"longer block", 4, 9, true},
      {"1 MiB", vcl::kMaxOfferDataBytes, size_t(vcl::kMaxOfferDataBytes), true},
      {"above 1 MiB", vcl::kMaxOfferDataBytes + 1, size_t(vcl::kMaxOfferDataBytes) + 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Kind 4 is read as icon data. A result exists in every case, but Present is true only when 0
    // < N, 8 + N fits in the block and N is at most kMaxOfferDataBytes. The data then points into
    // the block at byte 8, with no copy.
    const auto block = OfferMessage(4, c.length, std::vector<uint8_t>(c.bytesAfterHeader, 0x41));
    const auto offer = vcl::ParseOfferData(77288, block.data(), block.size());
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->Kind, vcl::kOfferDataIcon);
    EXPECT_EQ(offer->Present(), c.present);
    if (c.present) {
      EXPECT_EQ(offer->Data, block.data() + 8);
      EXPECT_EQ(offer->Size, static_cast<size_t>(c.length));
    }
  }
}

TEST(OfferData, CaptionTextIsHalfTheBytesTrimmed) {
  struct Case {
    int32_t length;
    std::vector<uint8_t> data;
    std::u16string caption;
  } cases[] = {
      {1, {0x41}, u""},                                    // 1 byte: empty
      {5, {0x41, 0, 0x42, 0, 0x43}, u"AB"},                // 5 bytes: 2 characters
      {0, {}, u""},                                        // absent
      {16, Utf16(u" \t\x01Hi\r\n\x7F"), u"Hi\r\n\x7F"},  // DEL is no control below the blank
      {12, Utf16(u"  Offer  "), u"Offe"},                 // only the first N bytes count
      {6, Utf16(u"\x03\x04\x05"), u""},
  };
  // The caption takes N / 2 code units, rounded down, from the start of the data, then trims every
  // character below the blank from both ends. For example, 12 bytes of "  Offer  " give six units,
  // "  Offe", which trim to "Offe".
  for (const Case& c : cases) {
    const auto block = OfferMessage(7, c.length, c.data);
    const auto offer = vcl::ParseOfferData(77288, block.data(), block.size());
    ASSERT_TRUE(offer);
    EXPECT_EQ(vcl::OfferCaptionText(*offer), c.caption);
  }
}

}  // namespace

#include "Vcl/MainFormOffers.h"

namespace {

// No offer is ever shown here: the module's side of the values before and without an offer.
struct NoWindows : stub::offers::IOffersWindows {
  // CreateContainer returns null, so no offer can be built; the other calls answer fixed values
  // and PostClosed only counts.
  std::unique_ptr<stub::offers::IOfferContainer> CreateContainer(stub::offers::IOfferPage&) override { return nullptr; }
  stub::offers::WindowRef GetParent(stub::offers::WindowRef) override { return 0; }
  void SetParent(stub::offers::WindowRef, stub::offers::WindowRef) override {}
  vcl::TRect WindowRect(stub::offers::WindowRef) override { return {}; }
  bool IsOfferWindow(stub::offers::WindowRef) override { return true; }
  bool SendShow(stub::offers::WindowRef, stub::offers::WindowRef) override { return true; }
  void PostClosed(stub::offers::WindowRef, int32_t, bool) override { ++closed; }
  bool MainFormShownNormally() override { return true; }
  void ShowMainForm() override {}
  vcl::TRect MainFormWindowRect() override { return {}; }
  vcl::TRect MainFormClientRect() override { return {}; }
  void ResizeMainForm(vcl::TSize) override {}
  void RealignMainForm() override {}
  void SetMainFormIcon(std::u16string_view) override {}
  void SetMainFormShowCaptionText(bool) override {}
  void SetMainFormCaption(std::u16string_view) override {}
  int closed = 0;
};

TEST(MainFormValues, OverTheOffersModule) {
  NoWindows windows;
  stub::offers::TOffersModule module(windows, 0x10);
  // The second constructor argument is what index 2 reads back as the thread window.
  vcl::TMainFormOffers offers(module, kHighHandle);
  vcl::TMainFormValueFacts facts;
  facts.BackgroundColor = 0xFAFAFA;

  // Sets here pass an empty TMainFormSetFacts. The module accepts the decrement and the caption
  // colour, but index 5 still reads the background while no offer shows.
  EXPECT_EQ(vcl::MainFormSetValue(1, 30, offers, {}).Result, 1);
  EXPECT_EQ(vcl::MainFormGetValue(1, offers, facts), 30);
  EXPECT_EQ(static_cast<uintptr_t>(vcl::MainFormGetValue(2, offers, facts)), kHighHandle);
  EXPECT_EQ(vcl::MainFormSetValue(5, 0x0000FF, offers, {}).Result, 1);
  EXPECT_EQ(vcl::MainFormGetValue(5, offers, facts), 0xFAFAFA);  // no offer shown
  vcl::MainFormSetValue(6, 1, offers, {true, true, true});
  EXPECT_EQ(module.StubParams().MainFormShowCaptionText(), -1);  // saved only while an offer shows
}

}  // namespace

using picturetest::Bytes;
using picturetest::Dib;
using picturetest::Ico;
using picturetest::Png;

TEST(OfferData, IconIsDecodedOnlyWithinTheCap) {
  const auto within = [](const std::vector<uint8_t>& b) {
    // Wraps the bytes as icon offer data, so the cases differ only in the image.
    return vcl::OfferIconWithinCap({vcl::kOfferDataIcon, b.data(), b.size()});
  };
  // 256 x 256 is within the cap. One pixel more in width, a very large height or a zero width are
  // not.
  EXPECT_TRUE(within(Png(256, 256)));
  EXPECT_FALSE(within(Png(257, 16)));
  EXPECT_FALSE(within(Png(16, 30000)));
  EXPECT_FALSE(within(Png(0, 16)));
  // An icon whose directory says 16 x 16 over an image that declares far more.
  EXPECT_TRUE(within(Ico(16, 16, Dib(16, 32))));
  // The cap is checked against the image's own declared size rather than the directory entry, so
  // the 4000-wide DIB fails.
  EXPECT_FALSE(within(Ico(16, 16, Dib(4000, 8000))));
  // Bytes of no known format, and a null pointer with no size, are outside the cap too.
  EXPECT_FALSE(within(Bytes({'A', 'B', 'C', 'D'})));
  EXPECT_FALSE(vcl::OfferIconWithinCap({vcl::kOfferDataIcon, nullptr, 0}));
}
