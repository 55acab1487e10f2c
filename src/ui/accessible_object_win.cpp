#include "ui/accessible_object_win.h"

#include <vector>

namespace norvak {

namespace {

// Child ids: 0 is the object itself, 1..windows the listed child windows,
// then the parts.
class SourcedAccessible final : public IAccessible, public IOleWindow {
 public:
  SourcedAccessible(HWND window, IAccessible* standard, std::unique_ptr<AccessibleSource> source)
      : window_(window), standard_(standard), source_(std::move(source)) {}
  SourcedAccessible(const SourcedAccessible&) = delete;
  SourcedAccessible& operator=(const SourcedAccessible&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (!object) return E_POINTER;
    if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
      *object = static_cast<IAccessible*>(this);
    } else if (id == __uuidof(IOleWindow)) {
      *object = static_cast<IOleWindow*>(this);
    } else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IOleWindow: how a reader finds the window of an object.
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
    if (!window) return E_POINTER;
    *window = window_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  // IDispatch: readers call IAccessible directly.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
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
    if (!Alive()) return E_FAIL;
    return standard_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (!count) return E_POINTER;
    if (!Alive()) return E_FAIL;
    Refresh();
    *count = static_cast<long>(children_.size()) + source_->PartCount();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!Alive() || child.vt != VT_I4) return E_INVALIDARG;
    Refresh();
    const long id = child.lVal;
    if (id >= 1 && id <= static_cast<long>(children_.size())) {
      return AccessibleObjectFromWindow(children_[static_cast<std::size_t>(id - 1)], static_cast<DWORD>(OBJID_CLIENT),
                                        __uuidof(IDispatch), reinterpret_cast<void**>(object));
    }
    return PartIndex(id) >= 0 ? S_FALSE : E_INVALIDARG;  // a part has no object of its own
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    return Text(child, name, [this] { return source_->Name(); }, [](const AccessiblePart& part) { return part.name; });
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    if (!value) return E_POINTER;
    *value = nullptr;
    if (!Alive()) return E_FAIL;
    if (IsSelf(child)) {
      std::wstring text;
      if (!source_->Value(text)) return standard_->get_accValue(child, value);
      return Answer(text, value);
    }
    AccessiblePart part;
    if (!PartOf(child, part)) return E_INVALIDARG;
    return Answer(part.value, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (!description) return E_POINTER;
    *description = nullptr;
    if (!Alive()) return E_FAIL;
    return IsSelf(child) ? standard_->get_accDescription(child, description) : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!role) return E_POINTER;
    VariantInit(role);
    if (!Alive()) return E_FAIL;
    long answer = 0;
    if (IsSelf(child)) {
      answer = source_->Role();
    } else if (AccessiblePart part; PartOf(child, part)) {
      answer = part.role;
    } else if (IsChildWindow(child)) {
      answer = ROLE_SYSTEM_CLIENT;
    } else {
      return E_INVALIDARG;
    }
    role->vt = VT_I4;
    role->lVal = answer;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (!state) return E_POINTER;
    VariantInit(state);
    if (!Alive()) return E_FAIL;
    long answer = 0;
    if (IsSelf(child)) {
      VARIANT standard;
      VariantInit(&standard);
      long standardState = 0;
      if (SUCCEEDED(standard_->get_accState(child, &standard)) && standard.vt == VT_I4) standardState = standard.lVal;
      VariantClear(&standard);
      answer = source_->State(standardState);
    } else if (AccessiblePart part; PartOf(child, part)) {
      answer = part.state;
    } else {
      return E_INVALIDARG;
    }
    state->vt = VT_I4;
    state->lVal = answer;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override {
    if (!help) return E_POINTER;
    *help = nullptr;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
    if (file) *file = nullptr;
    if (topic) *topic = 0;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    if (!shortcut) return E_POINTER;
    *shortcut = nullptr;
    if (!Alive()) return E_FAIL;
    return IsSelf(child) ? standard_->get_accKeyboardShortcut(child, shortcut) : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (!focus) return E_POINTER;
    VariantInit(focus);
    if (!Alive()) return E_FAIL;
    if (const int part = source_->FocusedPart(); part >= 0) {
      Refresh();
      focus->vt = VT_I4;
      focus->lVal = static_cast<long>(children_.size()) + part + 1;
      return S_OK;
    }
    return standard_->get_accFocus(focus);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    if (!selection) return E_POINTER;
    VariantInit(selection);
    if (!Alive()) return E_FAIL;
    Refresh();
    for (int i = 0; i < source_->PartCount(); ++i) {
      AccessiblePart part;
      if (source_->Part(i, part) && (part.state & STATE_SYSTEM_SELECTED)) {
        selection->vt = VT_I4;
        selection->lVal = static_cast<long>(children_.size()) + i + 1;
        return S_OK;
      }
    }
    return standard_->get_accSelection(selection);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return Text(child, action, [this] { return source_->DefaultAction(); },
                [](const AccessiblePart& part) { return part.action; });
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    if (!Alive()) return E_FAIL;
    return IsSelf(child) ? standard_->accSelect(flags, child) : DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
    if (!left || !top || !width || !height) return E_POINTER;
    if (!Alive()) return E_FAIL;
    if (IsSelf(child)) return standard_->accLocation(left, top, width, height, child);
    AccessiblePart part;
    if (!PartOf(child, part)) return E_INVALIDARG;
    *left = part.screen.left;
    *top = part.screen.top;
    *width = part.screen.right - part.screen.left;
    *height = part.screen.bottom - part.screen.top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    if (!end) return E_POINTER;
    VariantInit(end);
    if (!Alive()) return E_FAIL;
    return IsSelf(start) ? standard_->accNavigate(direction, start, end) : DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
    if (!child) return E_POINTER;
    VariantInit(child);
    if (!Alive()) return E_FAIL;
    Refresh();
    for (int i = 0; i < source_->PartCount(); ++i) {
      AccessiblePart part;
      if (source_->Part(i, part) && PtInRect(&part.screen, POINT{x, y})) {
        child->vt = VT_I4;
        child->lVal = static_cast<long>(children_.size()) + i + 1;
        return S_OK;
      }
    }
    return standard_->accHitTest(x, y, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    if (!Alive()) return E_FAIL;
    if (IsSelf(child)) return source_->DoDefaultAction() ? S_OK : standard_->accDoDefaultAction(child);
    const int index = PartIndex(child.vt == VT_I4 ? child.lVal : -1);
    if (index < 0) return E_INVALIDARG;
    return source_->DoPartAction(index) ? S_OK : DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  ~SourcedAccessible() { standard_->Release(); }

  // A reader may keep the object after the window is gone.
  bool Alive() const { return IsWindow(window_) != FALSE; }

  static bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

  bool IsChildWindow(const VARIANT& child) {
    Refresh();
    return child.vt == VT_I4 && child.lVal >= 1 && child.lVal <= static_cast<long>(children_.size());
  }

  void Refresh() {
    children_.clear();
    if (!source_->ListsChildWindows()) return;
    for (HWND child = ::GetWindow(window_, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
      if (IsWindowVisible(child)) children_.push_back(child);
    }
  }

  int PartIndex(long id) {
    Refresh();
    const long index = id - 1 - static_cast<long>(children_.size());
    return index >= 0 && index < source_->PartCount() ? static_cast<int>(index) : -1;
  }

  bool PartOf(const VARIANT& child, AccessiblePart& part) {
    if (child.vt != VT_I4) return false;
    const int index = PartIndex(child.lVal);
    return index >= 0 && source_->Part(index, part);
  }

  static HRESULT Answer(const std::wstring& text, BSTR* answer) {
    if (text.empty()) return S_FALSE;
    *answer = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *answer ? S_OK : E_OUTOFMEMORY;
  }

  template <typename OfSelf, typename OfPart>
  HRESULT Text(const VARIANT& child, BSTR* answer, OfSelf ofSelf, OfPart ofPart) {
    if (!answer) return E_POINTER;
    *answer = nullptr;
    if (!Alive()) return E_FAIL;
    if (IsSelf(child)) return Answer(ofSelf(), answer);
    AccessiblePart part;
    if (PartOf(child, part)) return Answer(ofPart(part), answer);
    return IsChildWindow(child) ? S_FALSE : E_INVALIDARG;
  }

  LONG references_ = 1;
  HWND window_;
  IAccessible* standard_;
  std::unique_ptr<AccessibleSource> source_;
  std::vector<HWND> children_;
};

}  // namespace

IAccessible* NewSourcedAccessible(HWND window, std::unique_ptr<AccessibleSource> source) {
  if (!source) return nullptr;
  IAccessible* standard = nullptr;
  if (FAILED(CreateStdAccessibleObject(window, static_cast<LONG>(OBJID_CLIENT), __uuidof(IAccessible),
                                       reinterpret_cast<void**>(&standard))) ||
      !standard) {
    return nullptr;
  }
  return new SourcedAccessible(window, standard, std::move(source));
}

UINT CaptionPartsMessage() {
  static const UINT message = RegisterWindowMessageW(L"NorvakAccessibleCaptionParts");
  return message;
}

void AnnounceNameChange(HWND window) {
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, static_cast<LONG>(OBJID_CLIENT), CHILDID_SELF);
}

}  // namespace norvak
