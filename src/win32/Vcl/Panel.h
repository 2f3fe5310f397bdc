#pragma once
// TPanel: a plain container; its children are placed by the alignment rules.
#include "GraphicControl.h"

namespace vcl::win {

class TPanel : public TGraphicControl {
 public:
  explicit TPanel(HWND owner) : TGraphicControl(owner) {}

 protected:
  const wchar_t* ClassName() const override { return L"TPanel"; }
};

}  // namespace vcl::win
