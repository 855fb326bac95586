// Reading a window as a screen reader does: its accessible object from AccessibleObjectFromWindow,
// and the IAccessible calls by child id. Header only: programs outside the pack use it too.
#pragma once

#include <oleacc.h>

#include <string>
#include <utility>

namespace kova_test {

inline VARIANT ChildId(long Id) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = Id;
  return v;
}

// One accessible object, released with the probe. Texts read "<error>" when the call fails.
class TAccProbe {
 public:
  TAccProbe() = default;
  explicit TAccProbe(IAccessible* Acc) : P(Acc) {}
  TAccProbe(TAccProbe&& Other) noexcept : P(std::exchange(Other.P, nullptr)) {}
  TAccProbe& operator=(TAccProbe&& Other) noexcept {
    std::swap(P, Other.P);
    return *this;
  }
  ~TAccProbe() {
    if (P) P->Release();
  }
  explicit operator bool() const { return P != nullptr; }
  IAccessible* operator->() const { return P; }

  // The window's client object, or an empty probe.
  static TAccProbe FromWindow(HWND Wnd) {
    IAccessible* acc = nullptr;
    if (FAILED(AccessibleObjectFromWindow(Wnd, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&acc))))
      return {};
    return TAccProbe(acc);
  }

  long Count() const {
    long n = 0;
    return SUCCEEDED(P->get_accChildCount(&n)) ? n : -1;
  }
  std::wstring Name(long Id = CHILDID_SELF) const { return Text(&IAccessible::get_accName, Id); }
  std::wstring Shortcut(long Id) const { return Text(&IAccessible::get_accKeyboardShortcut, Id); }
  std::wstring Action(long Id) const { return Text(&IAccessible::get_accDefaultAction, Id); }
  std::wstring Description(long Id) const { return Text(&IAccessible::get_accDescription, Id); }
  std::wstring Value(long Id) const { return Text(&IAccessible::get_accValue, Id); }
  long Role(long Id = CHILDID_SELF) const { return Number(&IAccessible::get_accRole, Id); }
  long State(long Id = CHILDID_SELF) const { return Number(&IAccessible::get_accState, Id); }
  // On the screen; empty when the call does not succeed with S_OK.
  RECT Location(long Id) const {
    long x = 0, y = 0, w = 0, h = 0;
    if (P->accLocation(&x, &y, &w, &h, ChildId(Id)) != S_OK) return {};
    return {x, y, x + w, y + h};
  }
  // The child id at a screen point; -1 for none.
  long HitTest(long X, long Y) const {
    VARIANT v;
    VariantInit(&v);
    return P->accHitTest(X, Y, &v) == S_OK && v.vt == VT_I4 ? v.lVal : -1;
  }
  // The child id of the first child called ChildName that is not invisible, or 0.
  long Find(const std::wstring& ChildName) const {
    for (long id = 1; id <= Count(); ++id)
      if (Name(id) == ChildName && !(State(id) & STATE_SYSTEM_INVISIBLE)) return id;
    return 0;
  }

 private:
  std::wstring Text(HRESULT (STDMETHODCALLTYPE IAccessible::*Getter)(VARIANT, BSTR*),
                    long Id) const {
    BSTR s = nullptr;
    const HRESULT hr = (P->*Getter)(ChildId(Id), &s);
    std::wstring text = SUCCEEDED(hr) && s ? std::wstring(s, SysStringLen(s)) : L"";
    SysFreeString(s);
    return FAILED(hr) ? L"<error>" : text;
  }
  long Number(HRESULT (STDMETHODCALLTYPE IAccessible::*Getter)(VARIANT, VARIANT*), long Id) const {
    VARIANT v;
    VariantInit(&v);
    return SUCCEEDED((P->*Getter)(ChildId(Id), &v)) && v.vt == VT_I4 ? v.lVal : -1;
  }

  IAccessible* P = nullptr;
};

}  // namespace kova_test
