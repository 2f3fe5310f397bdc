// Keyboard and screen readers: keys that reach a form through the message loop move the focus
// along its controls' stops and activate them, the focused stop shows its cue, and every focusable
// control tells a screen reader its name, role and state.
#include <gtest/gtest.h>
#include <oleacc.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Capture.h"
#include "Pump.h"
#include "Watchdog.h"
#include "Vcl/FocusCue.h"
#include "win32/Vcl/AccessibleControl.h"
#include "win32/Vcl/Button.h"
#include "win32/Vcl/CheckBox.h"
#include "win32/Vcl/DropDownMenuButton.h"
#include "win32/Vcl/Form.h"
#include "win32/Vcl/HtmlLabel.h"

namespace {

using vcl::win::Create;
using vcl::win::TControl;
using vcl::win::TControlPtr;

// A form whose Enter and Esc only count.
class KeyForm : public vcl::win::TCustomForm {
 public:
  KeyForm() : TCustomForm(nullptr) {}
  bool DefaultAction() override {
    ++defaults;
    return true;
  }
  bool CancelAction() override {
    ++cancels;
    return true;
  }
  int defaults = 0;
  int cancels = 0;
};

constexpr char16_t kLinks[] =
    u"Read the <a href=\"https://lumivane.com/eula\">licence</a> and the "
    u"<a href=\"https://lumivane.com/privacy\">privacy notice</a>.";

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = Create<KeyForm>();
    form->SetBounds(100, 80, 400, 250);
    start = Add<vcl::win::TButton>(u"Start", 20, 50, 120, 40);
    start->SetOnClick([this](TControl&) { ++startClicks; });
    links = Add<vcl::win::THtmlLabel>(kLinks, 20, 100, 360, 20);
    links->SetLinkOpener([this](const std::u16string& address) { opened = address; });
    box = Add<vcl::win::TCheckBox>(u"Also install the helper", 20, 130, 300, 20);
    disabled = Add<vcl::win::TButton>(u"Disabled", 160, 50, 100, 40);
    disabled->SetEnabled(false);
    hidden = Add<vcl::win::TButton>(u"Hidden", 280, 50, 100, 40);
    hidden->Hide();
    form->Show();
    vcltest::PumpFor(100);  // the label lays its links out as it paints
  }
  void TearDown() override {
    BYTE keys[256] = {};
    SetKeyboardState(keys);
    hidden.reset();
    disabled.reset();
    box.reset();
    start.reset();
    links.reset();
    form.reset();
    vcltest::PumpIdle();
  }

  template <class T>
  TControlPtr<T> Add(const std::u16string& caption, int32_t left, int32_t top, int32_t width, int32_t height) {
    auto control = Create<T>(form->Handle());
    control->SetCaption(caption);
    control->SetBounds(left, top, width, height);
    form->AddControl(control.get());
    return control;
  }

  // A key pressed where the keyboard's input goes: the focused window, else the form.
  static void Press(WORD key, bool repeated = false) {
    const HWND target = GetFocus();
    PostMessageW(target, WM_KEYDOWN, key, repeated ? (LPARAM{1} << 30) | 1 : 1);
    PostMessageW(target, WM_KEYUP, key, (LPARAM{3} << 30) | 1);
    vcltest::PumpFor(30);
  }
  static void Shift(bool down) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = down ? 0x80 : 0;
    SetKeyboardState(keys);
  }
  // The focused control and stop as "name:stop".
  std::string Focus() const {
    const HWND focus = GetFocus();
    const std::pair<const TControl*, const char*> named[] = {
        {start.get(), "start"}, {links.get(), "links"}, {box.get(), "box"}, {disabled.get(), "disabled"},
        {hidden.get(), "hidden"}};
    for (const auto& [control, name] : named)
      if (control->Handle() == focus) return std::string(name) + ":" + std::to_string(control->FocusedStop());
    return focus == form->Handle() ? "form" : "other";
  }

  TControlPtr<KeyForm> form;
  TControlPtr<vcl::win::TButton> start, disabled, hidden;
  TControlPtr<vcl::win::THtmlLabel> links;
  TControlPtr<vcl::win::TCheckBox> box;
  int startClicks = 0;
  std::u16string opened;
};

TEST_F(KeyboardTest, TabVisitsEveryUsableStopInOrderBothWays) {
  SetFocus(form->Handle());
  const char* forward[] = {"start:0", "links:0", "links:1", "box:0", "start:0"};
  for (const char* expected : forward) {
    Press(VK_TAB);
    EXPECT_EQ(Focus(), expected);
  }
  Shift(true);
  const char* backward[] = {"box:0", "links:1", "links:0", "start:0"};
  for (const char* expected : backward) {
    Press(VK_TAB);
    EXPECT_EQ(Focus(), expected);
  }
}

TEST_F(KeyboardTest, EnterAndSpaceActivateTheFocusedStopElseTheFormActs) {
  start->SetFocusStop(0);
  Press(VK_RETURN);
  Press(VK_RETURN, true);  // held down: once
  Press(VK_SPACE);
  EXPECT_EQ(startClicks, 2);

  links->SetFocusStop(1);
  Press(VK_RETURN);
  EXPECT_EQ(opened, u"https://lumivane.com/privacy");

  box->SetFocusStop(0);
  Press(VK_SPACE);
  EXPECT_TRUE(box->Checked());
  Press(VK_RETURN);  // a check box leaves Enter to the form's default button
  EXPECT_TRUE(box->Checked());
  EXPECT_EQ(form->defaults, 1);
  Press(VK_ESCAPE);
  EXPECT_EQ(form->cancels, 1);

  SetFocus(form->Handle());  // nothing focused: Enter is the default button's
  Press(VK_RETURN);
  EXPECT_EQ(form->defaults, 2);
  EXPECT_EQ(startClicks, 2);
}

// Keys typed for real (SendInput) take the same way through the loop.
TEST_F(KeyboardTest, TypedTabMovesTheFocus) {
  SetForegroundWindow(form->Handle());
  SetFocus(form->Handle());
  INPUT keys[2] = {};
  keys[0].type = keys[1].type = INPUT_KEYBOARD;
  keys[0].ki.wVk = keys[1].ki.wVk = VK_TAB;
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  ASSERT_EQ(SendInput(2, keys, sizeof(INPUT)), 2u);
  EXPECT_TRUE(vcltest::PumpUntil([&] { return Focus() == "start:0"; }, 2000)) << Focus();
}

TEST_F(KeyboardTest, TheFocusedStopShowsTheCueAndOnlyItDoes) {
  const uint32_t cue = vcltest::Rgb(vcl::kFocusCueColor);
  auto cueRows = [&](const TControl& control, int x) {
    const vcltest::TPixels pixels = vcltest::CaptureClient(control.Handle());
    int rows = 0;
    for (int y = 0; y < pixels.Height; ++y) rows += pixels.At(x, y) == cue ? 1 : 0;
    return rows;
  };
  // The button's cue is 3 pixels inside its edge; the link's is one pixel left of the word.
  EXPECT_EQ(cueRows(*start, 3), 0);
  start->SetFocusStop(0);
  EXPECT_GT(cueRows(*start, 3), 30);
  links->SetFocusStop(0);
  EXPECT_EQ(cueRows(*start, 3), 0);
  // The label's cue: a line over "licence" alone, not over the whole text.
  const vcltest::TPixels label = vcltest::CaptureClient(links->Handle());
  int longest = 0;
  for (int y = 0; y < label.Height; ++y) longest = std::max(longest, label.CountInRow(y, cue));
  EXPECT_GT(longest, 20);
  EXPECT_LT(longest, label.Width / 3);
  // The check box's cue goes around its caption, clear of the box at the left edge.
  box->SetFocusStop(0);
  const vcltest::TPixels checkBox = vcltest::CaptureClient(box->Handle());
  EXPECT_EQ(cueRows(*box, 0), 0);
  int widest = 0;
  for (int y = 0; y < checkBox.Height; ++y) widest = std::max(widest, checkBox.CountInRow(y, cue));
  EXPECT_GT(widest, 60);
  EXPECT_LT(widest, checkBox.Width / 2);
}

TEST_F(KeyboardTest, DropDownOpensWithDownAndTheArrowsPickAnItem) {
  auto language = Add<vcl::win::TDropDownMenuButton>(u"English", 300, 130, 80, 24);
  int picked = 0;
  language->IconDropDownMenu().AddItem(std::make_unique<vcl::TMenuItem>([&](vcl::TMenuItem&) { picked = 1; }))->SetCaption(u"English");
  language->IconDropDownMenu().AddItem(std::make_unique<vcl::TMenuItem>([&](vcl::TMenuItem&) { picked = 2; }))->SetCaption(u"Deutsch");
  vcltest::TWindowWatchdog watchdog(vcltest::kMenuWindowClass, vcltest::PickMenuItem(2), 50);
  language->SetFocusStop(0);
  Press(VK_DOWN);
  EXPECT_TRUE(vcltest::PumpUntil([&] { return picked != 0; }, 3000));
  EXPECT_EQ(picked, 2);
  EXPECT_EQ(watchdog.Handled(), 1);
}

// What a screen reader reads: the object a control's window hands out for WM_GETOBJECT.
class Accessible {
 public:
  explicit Accessible(HWND window) : FObject(vcl::win::NewAccessibleControl(window)) {}
  ~Accessible() {
    if (FObject) FObject->Release();
  }
  Accessible(const Accessible&) = delete;
  Accessible& operator=(const Accessible&) = delete;
  bool Valid() const { return FObject != nullptr; }

  std::wstring Name(LONG child = CHILDID_SELF) const {
    BSTR name = nullptr;
    if (FObject->get_accName(Child(child), &name) != S_OK || !name) return L"";
    std::wstring text(name);
    SysFreeString(name);
    return text;
  }
  LONG Role(LONG child = CHILDID_SELF) const { return Number(&IAccessible::get_accRole, child); }
  LONG State(LONG child = CHILDID_SELF) const { return Number(&IAccessible::get_accState, child); }
  LONG ChildCount() const {
    long count = -1;
    FObject->get_accChildCount(&count);
    return count;
  }
  HRESULT DoDefaultAction(LONG child = CHILDID_SELF) const { return FObject->accDoDefaultAction(Child(child)); }

 private:
  static VARIANT Child(LONG id) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
  }
  LONG Number(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*), LONG child) const {
    VARIANT value;
    VariantInit(&value);
    if ((FObject->*get)(Child(child), &value) != S_OK || value.vt != VT_I4) return -1;
    return value.lVal;
  }
  IAccessible* FObject = nullptr;
};

std::wstring WindowText(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

TEST_F(KeyboardTest, ScreenReadersGetNamesRolesAndStates) {
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  {
    EXPECT_EQ(WindowText(links->Handle()), L"Read the licence and the privacy notice.");

    Accessible button(start->Handle());
    ASSERT_TRUE(button.Valid());
    EXPECT_EQ(button.Name(), L"Start");
    EXPECT_EQ(button.Role(), ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(button.State() & STATE_SYSTEM_FOCUSED, 0);
    start->SetFocusStop(0);
    EXPECT_NE(button.State() & STATE_SYSTEM_FOCUSED, 0);
    EXPECT_EQ(button.DoDefaultAction(), S_OK);
    EXPECT_TRUE(vcltest::PumpUntil([&] { return startClicks == 1; }, 1000));
    EXPECT_EQ(Accessible(disabled->Handle()).State() & STATE_SYSTEM_UNAVAILABLE, STATE_SYSTEM_UNAVAILABLE);

    Accessible check(box->Handle());
    EXPECT_EQ(check.Name(), L"Also install the helper");
    EXPECT_EQ(check.Role(), ROLE_SYSTEM_CHECKBUTTON);
    EXPECT_EQ(check.State() & STATE_SYSTEM_CHECKED, 0);
    box->SetChecked(true);
    EXPECT_NE(check.State() & STATE_SYSTEM_CHECKED, 0);

    Accessible label(links->Handle());
    EXPECT_EQ(label.Name(), L"Read the licence and the privacy notice.");
    ASSERT_EQ(label.ChildCount(), 2);
    EXPECT_EQ(label.Name(1), L"licence");
    EXPECT_EQ(label.Name(2), L"privacy notice");
    EXPECT_EQ(label.Role(2), ROLE_SYSTEM_LINK);
    EXPECT_EQ(label.DoDefaultAction(2), S_OK);
    EXPECT_TRUE(vcltest::PumpUntil([&] { return opened == u"https://lumivane.com/privacy"; }, 1000));

    Accessible close(form->SysCommand(vcl::TFormSysCommand::fscClose)->Handle());
    EXPECT_EQ(close.Role(), ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_FALSE(close.Name().empty());

    // Asked the way a screen reader asks: the window's answer to WM_GETOBJECT is the same object.
    const LRESULT answer = SendMessageW(start->Handle(), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT));
    ASSERT_GT(answer, 0);
    IAccessible* asked = nullptr;
    ASSERT_EQ(ObjectFromLresult(answer, __uuidof(IAccessible), 0, reinterpret_cast<void**>(&asked)), S_OK);
    BSTR name = nullptr;
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    EXPECT_EQ(asked->get_accName(self, &name), S_OK);
    EXPECT_EQ(std::wstring(name ? name : L""), L"Start");
    SysFreeString(name);
    asked->Release();
  }
  CoUninitialize();
}

}  // namespace
