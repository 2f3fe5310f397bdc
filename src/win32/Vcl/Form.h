#pragma once
// TCustomForm: a borderless top-level form that draws its own frame: a flat background, a
// one-pixel border, a caption strip of 34 pixels with an optional icon and title, and the caption
// buttons (close, minimize); dragged by its caption, with a system menu without Size, Maximize and
// Restore, and a soft drop shadow that follows it. Geometry is the core's, in 96-DPI pixels.
#include <windows.h>

#include <memory>
#include <optional>
#include <vector>

#include "Bitmap.h"
#include "Button.h"
#include "Canvas.h"
#include "Control.h"
#include "FormShadow.h"
#include "Vcl/Form.h"

namespace vcl::win {

class TCustomForm : public TControl {
 public:
  explicit TCustomForm(HWND owner = nullptr);
  ~TCustomForm() override;

  // The caption icon; empty by default.
  TBitmap& Icon() { return FIcon; }
  bool ShowCaptionText() const { return FShowCaptionText; }
  void SetShowCaptionText(bool show);
  // The system asked to end the session.
  bool EndSession() const { return FEndSession; }
  // The shadow; null before the window exists.
  TFormShadow* Shadow() const { return FShadow.get(); }
  // The caption button of that kind; null before the window exists.
  TSysCommandButton* SysCommand(TFormSysCommand kind) const;

  // SW_SHOWNORMAL, then painted at once.
  void Show() override;
  // The shadow first, then the form.
  void Hide() override;
  // The whole form, background included.
  void Invalidate() override;

  // Keyboard (FormKeyboard.cpp). The message loop hands the form every key down meant for it or
  // its controls (CM_DIALOGKEY): Tab and Shift+Tab move the focus along FocusOrder's stops,
  // Enter and Space activate the focused stop, Enter elsewhere is the form's DefaultAction, Esc
  // its CancelAction; Alt+Space stays the system's (the system menu).
  //
  // Enter where no focused button or link takes it: the page's default button. True when the key
  // was used; nothing by default.
  virtual bool DefaultAction() { return false; }
  // Esc: the close request, as the caption's close button (WM_SYSCOMMAND SC_CLOSE).
  virtual bool CancelAction();
  // The controls Tab visits in order: the form's control tree (child lists, depth first), then
  // any other control inside the form in the order they were made. Hidden or disabled ones are
  // passed over when the focus moves.
  std::vector<TControl*> FocusOrder() const;
  // Moves the focus to the next stop (backward: the previous), wrapping; false when none can
  // take it.
  bool FocusNext(bool backward);
  // Handles a key down for the form; true when it was used.
  bool DialogKey(const MSG& message);

  // The caption strip (1, 1, W − 1, 35) and its title's rectangle, in 96-DPI pixels.
  TRect CaptionRect() const;
  TRect CaptionTextRect() const;

 protected:
  const wchar_t* ClassName() const override { return L"TCustomForm"; }
  void CreateParams(TWindowParams& params) override;
  void CreateHandle() override;
  void DestroyHandle() override;
  void WndProc(TMessage& message) override;
  // (1, 35, W − 1, H − 1): the children are laid out inside the frame, below the caption.
  TRect GetClientRect() const override;

  // Makes the caption buttons: close first (rightmost), then minimize.
  void CreateSysCommands();
  // Places the visible caption buttons from the right edge of the caption strip.
  virtual void AlignSysCommands();
  // Where the caption buttons are, in list order (nothing for an invisible one).
  std::vector<std::optional<TRect>> PlacedSysCommands() const;
  // Takes Size, Maximize and Restore out of the window's system menu.
  void AdjustSystemMenu(HMENU menu);
  // The background, the frame and the caption strip with its icon and title.
  virtual void PaintBackground(TCanvas& canvas);

 private:
  void PaintFrame(HDC dc);
  void WindowPosChanged(const WINDOWPOS& position);
  void ShowSystemMenu(POINT screen);
  TSize WindowSize() const { return {Width(), Height()}; }

  void SysCommandState(TFormSysCommand kind, uint32_t flags);

  std::unique_ptr<TFormShadow> FShadow;
  std::vector<TControlPtr<TSysCommandButton>> FSysCommands;
  TBitmap FIcon;
  bool FEndSession = false;
  bool FShowCaptionText = false;
};

}  // namespace vcl::win
