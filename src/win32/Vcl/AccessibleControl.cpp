#include "AccessibleControl.h"

#include <oleacc.h>

#include <optional>

#include "Control.h"
#include "Dpi.h"
#include "SystemLibrary.h"
#include "ToolkitMessages.h"
#include "WideString.h"

namespace vcl::win {
namespace {

// The accessibility and automation libraries are not imported: only a screen reader's WM_GETOBJECT
// needs them, so they are loaded then, once, and kept (objects handed out may call into them later).
struct TAccessibilityApi {
  decltype(&AccessibleObjectFromWindow) ObjectFromWindow = nullptr;
  decltype(&CreateStdAccessibleObject) CreateStdObject = nullptr;
  decltype(&LresultFromObject) ResultFromObject = nullptr;
  decltype(&SysAllocString) AllocString = nullptr;
};

const TAccessibilityApi* AccessibilityApi() {
  static const TAccessibilityApi* const api = []() -> const TAccessibilityApi* {
    static win32::SystemLibrary oleacc(L"oleacc.dll");
    static win32::SystemLibrary oleaut32(L"oleaut32.dll");
    static TAccessibilityApi table;
    table.ObjectFromWindow = oleacc.Find("AccessibleObjectFromWindow");
    table.CreateStdObject = oleacc.Find("CreateStdAccessibleObject");
    table.ResultFromObject = oleacc.Find("LresultFromObject");
    table.AllocString = oleaut32.Find("SysAllocString");
    const bool complete =
        table.ObjectFromWindow && table.CreateStdObject && table.ResultFromObject && table.AllocString;
    return complete ? &table : nullptr;
  }();
  return api;
}

// IID_IAccessible from the interface's declaration, so oleacc's exported copy is not imported.
const IID& AccessibleIid() { return __uuidof(IAccessible); }

// What VariantInit does (the type becomes VT_EMPTY), without importing the automation library.
void EmptyVariant(VARIANT* variant) { variant->vt = VT_EMPTY; }

// Holds the window, never the object: a screen reader may keep this after the control is gone,
// and every call then fails cleanly.
class TAccessibleControl final : public IAccessible {
 public:
  TAccessibleControl(HWND window, IAccessible* standard) : FWindow(window), FStandard(standard) {}
  TAccessibleControl(const TAccessibleControl&) = delete;
  TAccessibleControl& operator=(const TAccessibleControl&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == AccessibleIid()) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&FReferences)); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG references = InterlockedDecrement(&FReferences);
    if (references == 0) delete this;
    return static_cast<ULONG>(references);
  }

  // IDispatch: screen readers call IAccessible directly; no type information is offered.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (FStandard) return FStandard->get_accParent(parent);
    if (parent == nullptr) return E_POINTER;
    // The client area's parent is its window's own object.
    // Objects exist only once the library was loaded.
    return AccessibilityApi()->ObjectFromWindow(FWindow, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                                reinterpret_cast<void**>(parent));
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (count == nullptr) return E_POINTER;
    const TControl* control = Control();
    if (control == nullptr) return E_FAIL;
    *count = control->AccessibleChildCount();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** dispatch) override {
    if (dispatch == nullptr) return E_POINTER;
    *dispatch = nullptr;
    // The parts are simple elements of this object, not objects of their own.
    return Item(child) ? S_FALSE : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    return Text(child, name, [](const TControl::TAccessibleItem& item) { return item.Name; });
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override { return Nothing(child, value); }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override { return Nothing(child, text); }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    return Number(child, role, [](const TControl::TAccessibleItem& item) { return static_cast<LONG>(item.Role); });
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return Number(child, state, [](const TControl::TAccessibleItem& item) { return static_cast<LONG>(item.State); });
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override { return Nothing(child, help); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
    if (file) *file = nullptr;
    if (topic) *topic = 0;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return Nothing(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
    if (child == nullptr) return E_POINTER;
    EmptyVariant(child);
    const TControl* control = Control();
    if (control == nullptr) return E_FAIL;
    const int32_t stop = control->FocusedStop();
    if (stop < 0) return S_FALSE;
    child->vt = VT_I4;
    child->lVal = control->AccessibleChildCount() > 0 ? stop + 1 : CHILDID_SELF;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    if (FStandard) return FStandard->get_accSelection(children);
    if (children == nullptr) return E_POINTER;
    EmptyVariant(children);
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return Text(child, action, [](const TControl::TAccessibleItem& item) { return item.DefaultAction; });
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    TControl* control = Control();
    const std::optional<int32_t> id = ChildId(child);
    if (control == nullptr || !id) return E_INVALIDARG;
    if (*id == CHILDID_SELF && FStandard) return FStandard->accSelect(flags, child);
    if ((flags & SELFLAG_TAKEFOCUS) != 0) control->SetFocusStop(*id == CHILDID_SELF ? 0 : *id - 1);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
    if (!left || !top || !width || !height) return E_POINTER;
    const std::optional<TControl::TAccessibleItem> item = Item(child);
    if (!item) return E_INVALIDARG;
    if (item->Bounds.IsEmpty()) {
      if (FStandard) return FStandard->accLocation(left, top, width, height, SelfChild());
      RECT rect{};
      if (!GetWindowRect(FWindow, &rect)) return E_FAIL;
      *left = rect.left;
      *top = rect.top;
      *width = rect.right - rect.left;
      *height = rect.bottom - rect.top;
      return S_OK;
    }
    const TDpiScale scale = TDpiScale::System();
    POINT origin{scale.Scale(item->Bounds.Left), scale.Scale(item->Bounds.Top)};
    ClientToScreen(FWindow, &origin);
    *left = origin.x;
    *top = origin.y;
    *width = scale.Scale(item->Bounds.Width());
    *height = scale.Scale(item->Bounds.Height());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    if (FStandard) return FStandard->accNavigate(direction, start, end);
    if (end == nullptr) return E_POINTER;
    EmptyVariant(end);
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
    if (child == nullptr) return E_POINTER;
    HRESULT result = S_OK;
    if (FStandard) {
      result = FStandard->accHitTest(x, y, child);
    } else {
      RECT rect{};
      GetWindowRect(FWindow, &rect);
      EmptyVariant(child);
      if (!PtInRect(&rect, POINT{x, y})) return S_FALSE;
      child->vt = VT_I4;
      child->lVal = CHILDID_SELF;
    }
    const TControl* control = Control();
    if (result != S_OK || control == nullptr || child->vt != VT_I4 || child->lVal != CHILDID_SELF) return result;
    POINT point{x, y};
    ScreenToClient(FWindow, &point);
    const TDpiScale scale = TDpiScale::System();
    const TPoint at{scale.Unscale(point.x), scale.Unscale(point.y)};
    for (int32_t part = 1; part <= control->AccessibleChildCount(); ++part) {
      const std::optional<TControl::TAccessibleItem> item = control->AccessibleItem(part);
      if (item && item->Bounds.Contains(at)) {
        child->lVal = part;
        break;
      }
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    const std::optional<int32_t> id = ChildId(child);
    if (!Control() || !id || !Item(child)) return E_INVALIDARG;
    return PostMessageW(FWindow, CM_ACCESSIBLEACTION, static_cast<WPARAM>(*id), 0) ? S_OK : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  ~TAccessibleControl() {
    if (FStandard) FStandard->Release();
  }

  static VARIANT SelfChild() {
    VARIANT self;
    EmptyVariant(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
  }

  TControl* Control() const {
    TControl* control = TControl::ControlByHandle(FWindow);
    return control != nullptr && control->Handle() == FWindow ? control : nullptr;
  }
  std::optional<int32_t> ChildId(const VARIANT& child) const {
    const TControl* control = Control();
    if (control == nullptr || child.vt != VT_I4) return std::nullopt;
    if (child.lVal < 0 || child.lVal > control->AccessibleChildCount()) return std::nullopt;
    return static_cast<int32_t>(child.lVal);
  }
  std::optional<TControl::TAccessibleItem> Item(const VARIANT& child) const {
    const std::optional<int32_t> id = ChildId(child);
    if (!id) return std::nullopt;
    return Control()->AccessibleItem(*id);
  }

  template <class Field>
  HRESULT Text(const VARIANT& child, BSTR* out, Field field) const {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    const std::optional<TControl::TAccessibleItem> item = Item(child);
    if (!item) return E_INVALIDARG;
    const std::u16string text = field(*item);
    if (text.empty()) return S_FALSE;
    *out = AccessibilityApi()->AllocString(win32::W(text));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  template <class Field>
  HRESULT Number(const VARIANT& child, VARIANT* out, Field field) const {
    if (out == nullptr) return E_POINTER;
    EmptyVariant(out);
    const std::optional<TControl::TAccessibleItem> item = Item(child);
    if (!item) return E_INVALIDARG;
    out->vt = VT_I4;
    out->lVal = field(*item);
    return S_OK;
  }
  HRESULT Nothing(const VARIANT& child, BSTR* out) const {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    return Item(child) ? S_FALSE : E_INVALIDARG;
  }

  LONG FReferences = 1;
  HWND FWindow;
  IAccessible* FStandard;  // owned reference; null where the system has none (Wine, for these classes)
};

}  // namespace

IAccessible* NewAccessibleControl(HWND window, LONG objectId) {
  if (TControl::ControlByHandle(window) == nullptr) return nullptr;
  const TAccessibilityApi* api = AccessibilityApi();
  if (api == nullptr) return nullptr;
  // The standard object supplies place, parent and navigation where the system has one.
  IAccessible* standard = nullptr;
  if (FAILED(api->CreateStdObject(window, objectId, AccessibleIid(), reinterpret_cast<void**>(&standard))))
    standard = nullptr;
  return new TAccessibleControl(window, standard);
}

LRESULT AnswerGetObject(HWND window, WPARAM wParam, LPARAM lParam) {
  IAccessible* object = NewAccessibleControl(window, static_cast<LONG>(static_cast<DWORD>(lParam)));
  if (object == nullptr) return 0;
  // An object exists only once the library was loaded.
  const LRESULT result = AccessibilityApi()->ResultFromObject(AccessibleIid(), wParam, object);
  object->Release();
  return result;
}

}  // namespace vcl::win
