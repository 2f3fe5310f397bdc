// TControl: windows bound to their objects from creation to destruction, clicks, re-texting by
// key, and layout that settles.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GdiObjects.h"
#include "Pump.h"
#include "Project/Localizer.h"
#include "win32/Vcl/Control.h"
#include "win32/Vcl/Font.h"

namespace {

using vcl::TControlAlign;
using vcl::win::AllControls;
using vcl::win::Create;
using vcl::win::TControl;
using vcl::win::TControlPtr;
using vcl::win::TMessage;

bool InAllControls(const TControl* control) {
  return std::find(AllControls().begin(), AllControls().end(), control) != AllControls().end();
}

// A control whose hooks record what reached them.
class RecordingControl : public TControl {
 public:
  RecordingControl(HWND owner, std::vector<std::string>& log) : TControl(owner), FLog(log) {}
  int realigns = 0;

 protected:
  const wchar_t* ClassName() const override { return L"TRecordingControl"; }
  void CreateParams(vcl::win::TWindowParams& params) override {
    FLog.push_back("CreateParams");
    params.ExStyle |= WS_EX_NOPARENTNOTIFY;
  }
  void WndProc(TMessage& message) override {
    if (message.Msg == WM_DESTROY) FLog.push_back("WM_DESTROY");
    if (message.Msg == vcl::win::CM_REALIGN) ++realigns;
    TControl::WndProc(message);
  }

 private:
  std::vector<std::string>& FLog;
};

// A borderless top-level window, as the setup's form is; hidden, because under Wine without a
// window manager hiding or destroying a shown top-level window takes about 2 s.
class PopupForm : public TControl {
 public:
  PopupForm() : TControl(nullptr) {}

 protected:
  void CreateParams(vcl::win::TWindowParams& params) override {
    params.Style = (params.Style | WS_POPUP) & ~WS_VISIBLE;
  }
};

class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = Create<PopupForm>();
    ASSERT_NE(form_->Handle(), nullptr);
    form_->SetBounds(0, 0, 300, 200);
  }
  void TearDown() override { vcltest::PumpIdle(); }

  TControlPtr<TControl> form_;
};

TEST_F(ControlTest, WindowIsBoundFromCreationToDestruction) {
  std::vector<std::string> log;
  auto child = Create<RecordingControl>(form_->Handle(), log);
  const HWND handle = child->Handle();
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(GetParent(handle), form_->Handle());
  EXPECT_TRUE(GetWindowLongPtrW(handle, GWL_STYLE) & WS_CHILD);
  EXPECT_TRUE(GetWindowLongPtrW(handle, GWL_EXSTYLE) & WS_EX_NOPARENTNOTIFY);  // the derived hook ran
  wchar_t className[64];
  GetClassNameW(handle, className, 64);
  EXPECT_STREQ(className, L"TRecordingControl");
  EXPECT_TRUE(InAllControls(child.get()));
  EXPECT_EQ(TControl::ControlByHandle(handle), child.get());
  EXPECT_EQ(TControl::ControlByHandle(form_->Handle()), form_.get());
  EXPECT_EQ(TControl::ControlByHandle(nullptr), nullptr);
  EXPECT_EQ(TControl::ControlByHandle(reinterpret_cast<HWND>(-1)), nullptr);
  EXPECT_EQ(TControl::ControlByHandle(GetDesktopWindow()), nullptr);

  child.reset();
  // The whole object saw its window go.
  EXPECT_EQ(log, (std::vector<std::string>{"CreateParams", "WM_DESTROY"}));
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_EQ(TControl::ControlByHandle(handle), nullptr);
  EXPECT_FALSE(std::any_of(AllControls().begin(), AllControls().end(),
                           [&](TControl* c) { return c->Handle() == handle; }));
}

TEST_F(ControlTest, ChildWindowGoneWithItsParentLeavesAllControls) {
  auto child = Create<TControl>(form_->Handle());
  form_->AddControl(child.get());
  const HWND handle = child->Handle();
  form_.reset();
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_FALSE(InAllControls(child.get()));
  EXPECT_EQ(child->Handle(), nullptr);
  EXPECT_EQ(child->Width(), 0);
  child.reset();  // the parent's child list no longer points at it, and its window is gone
}

TEST_F(ControlTest, ClickNeedsPressAndReleaseOnTheControl) {
  auto button = Create<TControl>(form_->Handle());
  button->SetBounds(10, 10, 80, 30);
  int clicks = 0;
  button->SetOnClick([&](TControl& sender) {
    EXPECT_EQ(&sender, button.get());
    ++clicks;
  });
  const LPARAM at = MAKELPARAM(5, 5);
  struct Case {
    const char* name;
    std::vector<UINT> messages;
    int clicks;
  } cases[] = {
      {"press and release", {WM_LBUTTONDOWN, WM_LBUTTONUP}, 1},
      {"second press of a double click", {WM_LBUTTONDBLCLK, WM_LBUTTONUP}, 1},
      {"release of a press elsewhere", {WM_LBUTTONUP}, 0},
      {"left in between", {WM_LBUTTONDOWN, WM_MOUSELEAVE, WM_LBUTTONUP}, 0},
      {"menu took the mouse", {WM_LBUTTONDOWN, WM_CANCELMODE, WM_LBUTTONUP}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks = 0;
    for (UINT message : c.messages) PostMessageW(button->Handle(), message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, at);
    vcltest::PumpIdle();
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_FALSE(button->MouseIsPressed());
  }
}

TEST_F(ControlTest, AClickHandlerMayFreeItsControl) {
  auto button = Create<TControl>(form_->Handle());
  button->SetOnClick([&](TControl&) { button.reset(); });
  const HWND handle = button->Handle();
  PostMessageW(handle, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  PostMessageW(handle, WM_LBUTTONUP, 0, 0);
  vcltest::PumpIdle();
  EXPECT_EQ(button, nullptr);
  EXPECT_FALSE(IsWindow(handle));
}

// A test language table behind the localizer.
class TableResources : public platform::IResourceStore {
 public:
  std::u16string table;
  bool Exists(const std::u16string& name, uint16_t type) override {
    return type == platform::kResourceTypeRcData && name == u"LANGUAGE_TABLE_ENU";
  }
  std::optional<std::vector<uint8_t>> Load(const std::u16string& name, uint16_t type) override {
    if (!Exists(name, type)) return std::nullopt;
    std::vector<uint8_t> bytes;
    for (char16_t c : table) {
      bytes.push_back(static_cast<uint8_t>(c & 0xFF));
      bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    return bytes;
  }
};

std::wstring WindowText(HWND window) {
  wchar_t text[128] = {};
  GetWindowTextW(window, text, 128);
  return text;
}

TEST_F(ControlTest, LocalizeRetextsEveryNamedControlByItsKey) {
  TableResources resources;
  resources.table = u"MSG_TITLE=Welcome\r\nMSG_START=Start\r\n";
  project::TLocalizer::Init({&resources, nullptr, nullptr, nullptr, nullptr}, {});

  auto page = Create<TControl>(form_->Handle());
  auto title = Create<TControl>(page->Handle());
  auto start = Create<TControl>(page->Handle());
  auto unnamed = Create<TControl>(page->Handle());
  auto classNamed = Create<TControl>(page->Handle());
  form_->AddControl(page.get());
  for (TControl* child : {title.get(), start.get(), unnamed.get(), classNamed.get()}) page->AddControl(child);
  title->SetName(u"MSG_TITLE");
  start->SetName(u"MSG_START");
  unnamed->SetCaption(u"kept");
  classNamed->SetName(u"TControl");
  classNamed->SetCaption(u"kept too");

  form_->Perform(vcl::win::CM_LOCALIZE, 0, 0);
  EXPECT_EQ(title->Caption(), u"Welcome");
  EXPECT_EQ(start->Caption(), u"Start");
  EXPECT_EQ(WindowText(start->Handle()), L"Start");  // the name assistive technology reads
  EXPECT_EQ(unnamed->Caption(), u"kept");
  EXPECT_EQ(classNamed->Caption(), u"kept too");

  resources.table = u"MSG_TITLE=Willkommen\r\n";  // another language; MSG_START missing
  project::TLocalizer::Init({&resources, nullptr, nullptr, nullptr, nullptr}, {});
  form_->Perform(vcl::win::CM_LOCALIZE, 0, 0);
  EXPECT_EQ(title->Caption(), u"Willkommen");
  EXPECT_EQ(start->Caption(), u"MSG_START");  // a missing key shows as itself
  project::TLocalizer::Done();
}

// A control that takes a font in its constructor and notes every WM_SETFONT its window gets.
class FontedControl : public TControl {
 public:
  explicit FontedControl(HWND owner) : TControl(owner) {
    vcl::TFontDesc font;
    font.Height = -20;
    SetFont(font);
  }
  std::vector<std::pair<HFONT, bool>> fontsSent;  // handle, redraw

 protected:
  const wchar_t* ClassName() const override { return L"TFontedControl"; }
  void WndProc(TMessage& message) override {
    if (message.Msg == WM_SETFONT)
      fontsSent.emplace_back(reinterpret_cast<HFONT>(message.WParam), LOWORD(message.LParam) != 0);
    TControl::WndProc(message);
  }
};

HFONT WindowFont(HWND window) { return reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)); }

TEST_F(ControlTest, TheFontIsHandedToTheWindowAndReplacedWithoutLeaks) {
  auto control = Create<FontedControl>(form_->Handle());
  // Set before the window existed: it arrives once the window is made.
  ASSERT_EQ(control->fontsSent.size(), 1u);
  const HFONT first = control->fontsSent[0].first;
  EXPECT_TRUE(control->fontsSent[0].second);
  EXPECT_EQ(WindowFont(control->Handle()), first);
  EXPECT_EQ(vcl::win::TFont::DescFromFont(first).Height, -20);

  vcl::TFontDesc font = control->Font();
  font.Color = 0x00123456;  // a colour alone keeps the handle
  control->SetFont(font);
  ASSERT_EQ(control->fontsSent.size(), 2u);
  EXPECT_EQ(control->fontsSent[1].first, first);

  font.Height = -30;
  control->SetFont(font);
  ASSERT_EQ(control->fontsSent.size(), 3u);
  EXPECT_NE(control->fontsSent[2].first, first);
  EXPECT_EQ(WindowFont(control->Handle()), control->fontsSent[2].first);
  EXPECT_EQ(GetObjectType(first), 0u);  // the old handle went once the window let go of it

  const size_t before = vcltest::CountGdiObjects();
  for (int i = 0; i < 200; ++i) {
    font.Height = -10 - i % 7;
    control->SetFont(font);
  }
  control.reset();
  EXPECT_LE(vcltest::CountGdiObjects(), before);
}

TEST_F(ControlTest, NativeChildrenGetTheBackgroundColoursBrush) {
  auto panel = Create<TControl>(form_->Handle());
  panel->SetBackgroundColor(0x00336699);
  const HDC dc = CreateCompatibleDC(nullptr);
  const auto brushColour = [&] {
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(panel->Handle(), WM_CTLCOLORSTATIC,
                                                             reinterpret_cast<WPARAM>(dc), 0));
    LOGBRUSH logBrush{};
    EXPECT_EQ(GetObjectW(brush, sizeof logBrush, &logBrush), static_cast<int>(sizeof logBrush));
    return std::make_pair(brush, logBrush.lbColor);
  };
  const auto [first, colour] = brushColour();
  EXPECT_EQ(colour, 0x00336699u);
  EXPECT_EQ(brushColour().first, first);  // kept, not made per message
  EXPECT_EQ(GetBkMode(dc), OPAQUE);

  panel->SetBackgroundColor(0x00112233);
  EXPECT_EQ(GetObjectType(first), 0u);
  EXPECT_EQ(brushColour().second, 0x00112233u);
  panel->SetTransparent(true);
  brushColour();
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  DeleteDC(dc);
}

TEST_F(ControlTest, SizesFollowTheConstraintsAndReadBackInOwnerCoordinates) {
  auto child = Create<TControl>(form_->Handle());
  child->SetBounds(7, 9, 60, 20);
  EXPECT_EQ(child->WindowRect(), (vcl::TRect{7, 9, 67, 29}));
  EXPECT_EQ(child->ClientRect(), (vcl::TRect{0, 0, 60, 20}));
  child->Constraints().SetMaxWidth(50);
  child->SetWidth(80);
  EXPECT_EQ(child->Width(), 50);
  child->Constraints().SetMinHeight(40);  // a minimum counts only under a non-zero maximum
  child->SetHeight(30);
  EXPECT_EQ(child->Height(), 30);
  child->Constraints().SetMaxHeight(60);
  child->SetBounds(0, 0, 10, 10);
  EXPECT_EQ(child->WindowRect(), (vcl::TRect{0, 0, 10, 40}));
}

// Children stacked from the top on a parent that takes their height: every change of a child's
// size re-aligns the parent through the queue, and the queue goes idle with the final layout.
TEST_F(ControlTest, RealignSettlesAndTheQueueGoesIdle) {
  std::vector<std::string> log;
  auto page = Create<RecordingControl>(form_->Handle(), log);
  form_->AddControl(page.get());
  page->SetBounds(0, 0, 300, 10);
  page->SetAutoHeight(true);
  std::vector<TControlPtr<TControl>> rows;
  for (int i = 0; i < 5; ++i) {
    rows.push_back(Create<TControl>(page->Handle()));
    rows.back()->SetAlign(TControlAlign::allTop);
    rows.back()->Margins().SetTop(4);
    rows.back()->SetHeight(20);
    page->AddControl(rows.back().get());
  }
  ASSERT_GE(vcltest::PumpIdle(), 0);
  EXPECT_EQ(page->Height(), 5 * 24);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(rows[i]->Top(), i * 24 + 4);
    EXPECT_EQ(rows[i]->Width(), 300);
  }

  page->realigns = 0;
  for (auto& row : rows) row->SetHeight(30);  // five size changes ...
  ASSERT_GE(vcltest::PumpIdle(), 0);
  EXPECT_LE(page->realigns, 2);  // ... one pending re-align at a time
  EXPECT_EQ(page->Height(), 5 * 34);
  EXPECT_EQ(rows[4]->Top(), 4 * 34 + 4);
}

TEST_F(ControlTest, AHiddenPageLaysOutLikeAShownOne) {
  auto page = Create<TControl>(form_->Handle());
  page->Hide();
  page->SetAutoHeight(true);
  page->SetWidth(200);
  auto row = Create<TControl>(page->Handle());
  row->SetAlign(TControlAlign::allTop);
  row->SetHeight(25);
  page->AddControl(row.get());
  auto hiddenRow = Create<TControl>(page->Handle());
  hiddenRow->SetAlign(TControlAlign::allTop);
  hiddenRow->Hide();
  page->AddControl(hiddenRow.get());
  page->Realign();
  EXPECT_EQ(page->Height(), 25);
  EXPECT_EQ(row->Width(), 200);
}

}  // namespace

namespace {

class ClientRectControl : public TControl {
 public:
  using TControl::TControl;
  using TControl::GetClientRect;
};

RECT ScreenRectOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

// At 144 DPI every window rectangle is 1.5 times the figures given at 96 DPI, and what the
// controls read back is those figures again (a client area that came back one pixel larger would
// stretch pictures past its edge).
TEST(ControlHighDpi, PositionsAndSizesAreOneAndAHalfTimesThe96DpiFigures) {
  ASSERT_EQ(GetDeviceCaps(GetDC(nullptr), LOGPIXELSY), 144);
  auto form = Create<PopupForm>();
  form->SetBounds(100, 80, 551, 300);
  struct Case {
    vcl::TRect bounds;  // left, top, width, height at 96 DPI
    RECT device;        // the window's rectangle relative to the form
  };
  const Case cases[] = {
      {{16, 16, 216, 45}, {24, 24, 348, 92}},
      {{248, 16, 115, 45}, {372, 24, 545, 92}},
      {{16, 132, 170, 24}, {24, 198, 279, 234}},
      {{0, 0, 551, 300}, {0, 0, 827, 450}},
  };
  std::vector<TControlPtr<ClientRectControl>> controls;
  for (const Case& c : cases) {
    auto control = Create<ClientRectControl>(form->Handle());
    control->SetBounds(c.bounds.Left, c.bounds.Top, c.bounds.Right, c.bounds.Bottom);
    const RECT formRect = ScreenRectOf(form->Handle());
    const RECT r = ScreenRectOf(control->Handle());
    EXPECT_EQ(r.left - formRect.left, c.device.left);
    EXPECT_EQ(r.top - formRect.top, c.device.top);
    EXPECT_EQ(r.right - r.left, c.device.right - c.device.left);
    EXPECT_EQ(r.bottom - r.top, c.device.bottom - c.device.top);
    EXPECT_EQ(control->Left(), c.bounds.Left);
    EXPECT_EQ(control->Top(), c.bounds.Top);
    EXPECT_EQ(control->Width(), c.bounds.Right);
    EXPECT_EQ(control->Height(), c.bounds.Bottom);
    EXPECT_EQ(control->GetClientRect(), (vcl::TRect{0, 0, c.bounds.Right, c.bounds.Bottom}));
    controls.push_back(std::move(control));
  }
}

// Placed by the alignment rules at 144 DPI: a row along the top with margins and one along the
// bottom of a 300-high page land on 1.5 times the figures they have at 96 DPI.
TEST(ControlHighDpi, AlignedRowsLandOnTheScaledFigures) {
  auto form = Create<PopupForm>();
  form->SetBounds(100, 80, 551, 300);
  auto page = Create<TControl>(form->Handle());
  page->SetBounds(0, 0, 551, 300);
  auto top = Create<TControl>(page->Handle());
  top->SetAlign(TControlAlign::allTop);
  top->SetHeight(45);
  top->Margins().SetLeft(16);
  top->Margins().SetTop(10);
  top->Margins().SetRight(16);
  page->AddControl(top.get());
  auto bottom = Create<TControl>(page->Handle());
  bottom->SetAlign(TControlAlign::allBottom);
  bottom->SetHeight(51);
  page->AddControl(bottom.get());
  page->Realign();
  ASSERT_GE(vcltest::PumpIdle(), 0);

  const RECT pageRect = ScreenRectOf(page->Handle());
  const RECT t = ScreenRectOf(top->Handle());
  const RECT b = ScreenRectOf(bottom->Handle());
  EXPECT_EQ(t.left - pageRect.left, 24);
  EXPECT_EQ(t.top - pageRect.top, 15);
  EXPECT_EQ(t.right - t.left, 779);  // (551 - 32) × 1.5 rounded
  EXPECT_EQ(t.bottom - t.top, 68);
  EXPECT_EQ(b.top - pageRect.top, 374);  // 249 × 1.5 rounded
  EXPECT_EQ(b.bottom, pageRect.bottom);  // 76 pixels high, not 77 past the page
  EXPECT_EQ(top->Width(), 519);
  EXPECT_EQ(bottom->Top(), 249);
  EXPECT_EQ(bottom->Width(), 551);
}

}  // namespace
