/*
 * Answers accessibility clients for a view and its viewers through IAccessible and IOleWindow, and
 * raises the matching system events. WM_GETOBJECT reaches HandleAccessibleMessage, which hands out
 * the one object the view creates on demand; its methods turn a child id into a viewer through
 * Resolve and read live state from that viewer. The object is reference counted and holds the view
 * weakly, so it may outlive the view. A default action takes two steps: accDoDefaultAction queues
 * the viewer and posts a message, and RunPendingAction performs the action when that message
 * arrives.
 */
#include "tb/TBAccessible.h"

#include <oleacc.h>

#include <deque>
#include <optional>

#include "tb/TBPopup.h"
#include "tb/TBToolbar.h"

namespace tb {

namespace {

// Fills a VARIANT with a child id, or leaves it empty for none (S_FALSE).
HRESULT ChildResult(VARIANT* Result, int ChildId) {
  // Initialising first leaves a valid VT_EMPTY for the caller even on S_FALSE. CHILDID_SELF is 0,
  // not negative, so it goes out as a number and is not taken for "none".
  VariantInit(Result);
  if (ChildId < 0) return S_FALSE;
  Result->vt = VT_I4;
  Result->lVal = ChildId;
  return S_OK;
}

// The caller owns the returned string. An empty text leaves the null pointer in place, so nothing
// has to be freed on S_FALSE.
HRESULT StringResult(BSTR* Result, const std::wstring& Text) {
  *Result = nullptr;
  if (Text.empty()) return S_FALSE;
  *Result = SysAllocStringLen(Text.data(), UINT(Text.size()));
  return *Result ? S_OK : E_OUTOFMEMORY;
}

// Null covers both a view without a window and a window whose handle does not exist yet; callers
// treat the two alike.
HWND WindowOf(TTBView* View) {
  vcl::TWinControl* window = View->Window();
  return window && window->HandleAllocated() ? window->Handle() : nullptr;
}

// A combo item that also has the submenu style does not count: DoDefaultAction sends it to
// ExecuteViewer, and its default action is not named "Open".
bool OpensPopup(const TTBCustomItem* Item) {
  return Item->HasStyle(tbisSubmenu) && !Item->HasStyle(tbisCombo);
}

// What a click on the viewer does, as the view itself does it for a click or Enter.
void DoDefaultAction(TTBView* View, TTBItemViewer* Viewer) {
  TTBView* root = View->RootView();
  if (OpensPopup(Viewer->Item())) {
    // A popup that is already open for this viewer stays as it is; a second request neither closes
    // nor reopens it.
    if (View->OpenViewer() == Viewer) return;
    // In a running menu the row is selected as the keyboard selects it; a view has one popup
    // open at a time, so another one closes first.
    if (root->InModalLoop()) {
      // Deleting a null pointer does nothing, so the case with no open popup needs no test.
      delete View->OpenPopupWindow();
      // The weak reference tells, once Select returns, whether the viewer still exists; without
      // the test OpenPopup could be given a dangling pointer.
      const TTBWeakRef<TTBItemViewer> alive = Viewer->Ref();
      View->Select(Viewer, false);
      if (!alive) return;
    }
    View->OpenPopup(Viewer, false);
    return;
  }
  View->ExecuteViewer(Viewer);
  // A running menu loop ends on the recorded action and runs it.
  if (!root->InModalLoop()) root->RunDoneAction();
}

// How far B lies beside A in Direction, overlapping it across; -1 when it does not lie there.
int DistanceInDirection(const vcl::TRect& A, const vcl::TRect& B, long Direction) {
  // The comparisons are strict, so rectangles that merely share an edge do not overlap: spans 0 to
  // 20 and 20 to 40 give false, 0 to 20 and 19 to 40 give true.
  const bool overlapsX = B.Left < A.Right && A.Left < B.Right;
  const bool overlapsY = B.Top < A.Bottom && A.Top < B.Bottom;
  switch (Direction) {
    case NAVDIR_LEFT:
      // Touching rectangles are at distance 0, which is why "not there" has to be -1. With A.Left
      // at 50, a B.Right of 44 gives 6, 50 gives 0 and 51 gives -1.
      return overlapsY && B.Right <= A.Left ? A.Left - B.Right : -1;
    case NAVDIR_RIGHT:
      return overlapsY && B.Left >= A.Right ? B.Left - A.Right : -1;
    case NAVDIR_UP:
      return overlapsX && B.Bottom <= A.Top ? A.Top - B.Bottom : -1;
    case NAVDIR_DOWN:
      return overlapsX && B.Top >= A.Bottom ? B.Top - A.Bottom : -1;
  }
  return -1;
}

// The parts of a "short|long" hint.
std::wstring ShortHint(const std::wstring& Hint) { return Hint.substr(0, Hint.find(L'|')); }
std::wstring LongHint(const std::wstring& Hint) {
  // "Save|Saves the file" yields "Saves the file". Without a bar there is no long part, while
  // ShortHint then returns the whole hint, because substr accepts npos as its length.
  const size_t bar = Hint.find(L'|');
  return bar == std::wstring::npos ? std::wstring() : Hint.substr(bar + 1);
}

// A selection that merely follows the mouse is not focus on an idle toolbar, but it is while a
// menu loop runs. get_accState and get_accFocus share this test so that their answers agree.
bool HasFocusLook(TTBView* View, const TTBItemViewer* Viewer) {
  return View->Selected() == Viewer &&
         (!View->MouseOverSelected() || View->RootView()->InModalLoop());
}

}  // namespace

bool IsMenuBarView(TTBView* View) {
  // The cast gives null for a window that is not a toolbar, such as a popup's, and the result is
  // then false.
  auto* toolbar = dynamic_cast<TTBCustomToolbar*>(View->Window());
  return toolbar && toolbar->MenuBar() && toolbar->View() == View;
}

std::wstring AccessibleItemName(const TTBItemViewer* Viewer) {
  // The test for an empty name comes after stripping, so a caption of which nothing remains falls
  // back to the hint too.
  std::wstring name = vcl::StripHotkey(Viewer->GetCaptionText());
  return name.empty() ? ShortHint(Viewer->Item()->Hint()) : name;
}

// ---- The object -------------------------------------------------------------------------------

class TTBAccessible final : public IAccessible, public IOleWindow {
 public:
  // Only a weak reference to the view is kept, so a client that holds the object does not keep the
  // view alive; methods that need the view fetch it again on each call.
  explicit TTBAccessible(TTBView* View) : FView(View->Ref()) {}

  // A default action asked for: it runs when the view's window gets the posted message.
  void RunPendingAction() {
    if (FPending.empty()) return;
    // The entry is copied and removed before the action runs. Should another message be handled
    // during the action, it takes the next entry and does not repeat this one.
    const TTBWeakRef<TTBItemViewer> viewer = FPending.front();
    FPending.pop_front();
    TTBView* view = FView.Get();
    // When the view or the viewer has gone in the meantime the entry is still used up, which keeps
    // messages and entries paired.
    if (view && viewer) DoDefaultAction(view, viewer.Get());
  }

  // ---- IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Iid, void** Object) override {
    if (!Object) return E_POINTER;
    // Both bases derive from IUnknown, so the cast must name one. Going through IAccessible for
    // IUnknown gives the same pointer at every call, as COM's identity rule demands.
    if (Iid == __uuidof(IUnknown) || Iid == __uuidof(IDispatch) || Iid == __uuidof(IAccessible))
      *Object = static_cast<IAccessible*>(this);
    else if (Iid == __uuidof(IOleWindow))
      *Object = static_cast<IOleWindow*>(this);
    else
      return *Object = nullptr, E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(InterlockedIncrement(&FRefs)); }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local because FRefs no longer exists after the delete.
    const LONG refs = InterlockedDecrement(&FRefs);
    if (refs == 0) delete this;
    return ULONG(refs);
  }

  // ---- IDispatch: no type information; clients use the IAccessible methods.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* Count) override {
    if (!Count) return E_POINTER;
    *Count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }

  // ---- IOleWindow
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* Wnd) override {
    if (!Wnd) return E_POINTER;
    TTBView* view = FView.Get();
    *Wnd = view ? WindowOf(view) : nullptr;
    return *Wnd ? S_OK : CO_E_OBJNOTCONNECTED;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

  // ---- IAccessible: the view
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** Parent) override {
    if (!Parent) return E_POINTER;
    *Parent = nullptr;
    TTBView* view = FView.Get();
    HWND wnd = view ? WindowOf(view) : nullptr;
    if (!wnd) return CO_E_OBJNOTCONNECTED;
    // This object stands for the client area, so its parent is the standard object the system
    // supplies for the whole window.
    return AccessibleObjectFromWindow(wnd, DWORD(OBJID_WINDOW), __uuidof(IDispatch),
                                      reinterpret_cast<void**>(Parent));
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* Count) override {
    if (!Count) return E_POINTER;
    *Count = 0;
    TTBView* view = FView.Get();
    if (!view) return CO_E_OBJNOTCONNECTED;
    *Count = view->ViewerCount();
    return S_OK;
  }
  // Simple children, except a viewer whose popup is open: its child is the popup's object.
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT Child, IDispatch** Result) override {
    if (!Result) return E_POINTER;
    *Result = nullptr;
    TTBView* view;
    TTBItemViewer* viewer;
    if (HRESULT hr = Resolve(Child, view, viewer); FAILED(hr)) return hr;
    // CHILDID_SELF resolves to a null viewer and is refused here: the view is not its own child.
    if (!viewer) return E_INVALIDARG;
    TTBPopupWindow* popup = view->OpenViewer() == viewer ? view->OpenPopupWindow() : nullptr;
    // S_FALSE with a null result tells the client that the child is a simple element, to be asked
    // about through this object by its id.
    if (!popup || !popup->View() || !popup->HandleAllocated()) return S_FALSE;
    // QueryInterface adds the reference that the client will release; the popup's view keeps its
    // own.
    return popup->View()->Accessible()->QueryInterface(__uuidof(IDispatch),
                                                       reinterpret_cast<void**>(Result));
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT Child, BSTR* Name) override {
    return TextOf(Child, Name, [](TTBView* view, TTBItemViewer* viewer) -> TText {
      if (viewer) return AccessibleItemName(viewer);
      // A popup opened from an item is named after that item; a popup view without a parent item
      // falls through to its window's caption.
      if (dynamic_cast<TTBPopupView*>(view) && view->ParentItem())
        return vcl::StripHotkey(view->ParentItem()->Caption());
      return view->Window()->Caption();
    });
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT Child, BSTR* Value) override {
    return TextOf(Child, Value, [](TTBView*, TTBItemViewer* viewer) -> TText {
      vcl::String value;
      // No value is reported as DISP_E_MEMBERNOTFOUND, unlike a value that is present but empty,
      // which gives S_FALSE.
      if (!viewer || !viewer->GetAccValue(value)) return std::nullopt;
      return value;
    });
  }
  // The long part of the item's hint.
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT Child, BSTR* Description) override {
    return TextOf(Child, Description, [](TTBView*, TTBItemViewer* viewer) -> TText {
      return viewer ? LongHint(viewer->Item()->Hint()) : std::wstring();
    });
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT Child, VARIANT* Role) override {
    return NumberOf(Child, Role, [](TTBView* view, TTBItemViewer* viewer) -> long {
      if (viewer) return viewer->GetAccRole();
      if (dynamic_cast<TTBPopupView*>(view)) return ROLE_SYSTEM_MENUPOPUP;
      return IsMenuBarView(view) ? ROLE_SYSTEM_MENUBAR : ROLE_SYSTEM_TOOLBAR;
    });
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT Child, VARIANT* State) override {
    return NumberOf(Child, State, [](TTBView* view, TTBItemViewer* viewer) -> long {
      if (!viewer) {
        HWND wnd = WindowOf(view);
        return !wnd || !IsWindowVisible(wnd) ? STATE_SYSTEM_INVISIBLE : 0;
      }
      const TTBCustomItem* item = viewer->Item();
      long state = 0;
      if (!item->Enabled()) state |= STATE_SYSTEM_UNAVAILABLE;
      if (item->Checked()) state |= STATE_SYSTEM_CHECKED;
      if (item->HasStyle(tbisSelectable)) state |= STATE_SYSTEM_FOCUSABLE;
      // Hot-tracked and focused can be set together: a row under the mouse in a running menu gets
      // both, a toolbar button under the mouse outside a menu loop gets just the first.
      if (view->Selected() == viewer && view->MouseOverSelected()) state |= STATE_SYSTEM_HOTTRACKED;
      if (HasFocusLook(view, viewer)) state |= STATE_SYSTEM_FOCUSED;
      if (view->IsPushed(viewer)) state |= STATE_SYSTEM_PRESSED;
      if (item->HasStyle(tbisSubmenu)) state |= STATE_SYSTEM_HASPOPUP;
      // The layout must be up to date before Shown is read, or the answer could describe an
      // earlier arrangement.
      view->ValidatePositions();
      if (!viewer->Shown()) state |= STATE_SYSTEM_INVISIBLE;
      return state;
    });
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* Help) override {
    if (!Help) return E_POINTER;
    *Help = nullptr;
    return DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* File, VARIANT, long* Topic) override {
    if (!File || !Topic) return E_POINTER;
    *File = nullptr;
    *Topic = 0;
    return DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT Child, BSTR* Shortcut) override {
    return TextOf(Child, Shortcut, [](TTBView* view, TTBItemViewer* viewer) -> TText {
      if (!viewer) return std::wstring();
      // The item's own shortcut wins over the accelerator letter. On a toolbar that is not a menu
      // bar the letter is withheld and the text is empty.
      vcl::String text = viewer->GetShortcutText();
      if (!text.empty()) return text;
      vcl::String accelerator = vcl::GetHotkey(viewer->Item()->Caption());
      if (accelerator.empty()) return text;
      CharUpperBuffW(accelerator.data(), DWORD(accelerator.size()));
      if (IsMenuBarView(view)) return L"Alt+" + accelerator;
      return view->IsToolbar() ? std::wstring() : accelerator;
    });
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* Focus) override {
    if (!Focus) return E_POINTER;
    VariantInit(Focus);
    TTBView* view = FView.Get();
    if (!view) return CO_E_OBJNOTCONNECTED;
    TTBItemViewer* selected = view->Selected();
    return ChildResult(Focus,
                       selected && HasFocusLook(view, selected) ? ChildId(view, selected) : -1);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* Selection) override {
    if (!Selection) return E_POINTER;
    VariantInit(Selection);
    TTBView* view = FView.Get();
    if (!view) return CO_E_OBJNOTCONNECTED;
    TTBItemViewer* selected = view->Selected();
    // Unlike get_accFocus, this also reports a viewer that is selected because the mouse is over
    // it.
    return ChildResult(Selection, selected ? ChildId(view, selected) : -1);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT Child, BSTR* Action) override {
    return TextOf(Child, Action, [](TTBView*, TTBItemViewer* viewer) -> TText {
      // accDoDefaultAction makes the same test, so a child without a named action also refuses to
      // perform one.
      if (!viewer || !viewer->Item()->HasStyle(tbisSelectable)) return std::nullopt;
      if (OpensPopup(viewer->Item())) return L"Open";
      return viewer->IsToolbarStyle() ? L"Press" : L"Execute";
    });
  }

  HRESULT STDMETHODCALLTYPE accSelect(long Flags, VARIANT Child) override {
    TTBView* view;
    TTBItemViewer* viewer;
    if (HRESULT hr = Resolve(Child, view, viewer); FAILED(hr)) return hr;
    // Flags that add to, extend or remove from a selection are refused, since a view has a single
    // selected viewer. Flags of 0 pass and change nothing.
    if (!viewer || (Flags & ~(SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION)) != 0) return E_INVALIDARG;
    if (!viewer->Item()->HasStyle(tbisSelectable)) return S_FALSE;
    if (Flags != 0) view->Select(viewer, false);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* Left, long* Top, long* Width, long* Height,
                                        VARIANT Child) override {
    if (!Left || !Top || !Width || !Height) return E_POINTER;
    *Left = *Top = *Width = *Height = 0;
    TTBView* view;
    TTBItemViewer* viewer;
    if (HRESULT hr = Resolve(Child, view, viewer); FAILED(hr)) return hr;
    HWND wnd = WindowOf(view);
    if (!wnd) return CO_E_OBJNOTCONNECTED;
    RECT r;
    if (viewer) {
      view->ValidatePositions();
      // A hidden viewer has no place on the screen; the four results stay 0.
      if (!viewer->Shown()) return S_FALSE;
      r = viewer->BoundsRect();
    } else {
      GetClientRect(wnd, &r);
    }
    // The RECT is mapped as two points, from client to screen coordinates. The width and height
    // are taken afterwards, from the mapped corners.
    MapWindowPoints(wnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    *Left = r.left;
    *Top = r.top;
    *Width = r.right - r.left;
    *Height = r.bottom - r.top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long Direction, VARIANT Start, VARIANT* End) override {
    if (!End) return E_POINTER;
    VariantInit(End);
    TTBView* view;
    TTBItemViewer* viewer;
    if (HRESULT hr = Resolve(Start, view, viewer); FAILED(hr)) return hr;
    const int count = view->ViewerCount();
    switch (Direction) {
      case NAVDIR_FIRSTCHILD:
      case NAVDIR_LASTCHILD:
        if (viewer) return E_INVALIDARG;
        // With 5 viewers the first child is 1 and the last is 5; with none the result is empty and
        // S_FALSE.
        return ChildResult(End, count == 0 ? -1 : Direction == NAVDIR_FIRSTCHILD ? 1 : count);
      case NAVDIR_NEXT:
      case NAVDIR_PREVIOUS: {
        if (!viewer) return ChildResult(End, -1);
        const int next = ChildId(view, viewer) + (Direction == NAVDIR_NEXT ? 1 : -1);
        // Steps go by child id without wrapping, and hidden viewers are not skipped. With 5
        // viewers, next from 5 would be 6 and previous from 1 would be 0; both give "none".
        return ChildResult(End, next >= 1 && next <= count ? next : -1);
      }
      case NAVDIR_LEFT:
      case NAVDIR_RIGHT:
      case NAVDIR_UP:
      case NAVDIR_DOWN:
        if (!viewer) return ChildResult(End, -1);
        return ChildResult(End, NearestInDirection(view, viewer, Direction));
    }
    return E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long X, long Y, VARIANT* Child) override {
    if (!Child) return E_POINTER;
    VariantInit(Child);
    TTBView* view = FView.Get();
    HWND wnd = view ? WindowOf(view) : nullptr;
    if (!wnd) return CO_E_OBJNOTCONNECTED;
    POINT p{X, Y};
    ScreenToClient(wnd, &p);
    RECT client;
    GetClientRect(wnd, &client);
    if (!PtInRect(&client, p)) return ChildResult(Child, -1);
    TTBItemViewer* viewer = view->ViewerFromPoint({p.x, p.y});
    // A point inside the client area but on no viewer belongs to the view itself; a point outside
    // the client area was answered with "none" above.
    return ChildResult(Child, viewer ? ChildId(view, viewer) : CHILDID_SELF);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT Child) override {
    TTBView* view;
    TTBItemViewer* viewer;
    if (HRESULT hr = Resolve(Child, view, viewer); FAILED(hr)) return hr;
    if (!viewer || !viewer->Item()->HasStyle(tbisSelectable)) return DISP_E_MEMBERNOTFOUND;
    if (!viewer->Item()->Enabled()) return S_FALSE;
    HWND wnd = WindowOf(view);
    if (!wnd) return CO_E_OBJNOTCONNECTED;
    // The viewer is queued before the message is posted, so the handler finds its entry. The
    // reference is weak because the viewer may be destroyed before the message arrives.
    FPending.push_back(viewer->Ref());
    if (!PostMessageW(wnd, TBM_ACCDEFAULTACTION, 0, 0)) {
      // Without a message nothing would consume the entry, and a later message would run this
      // action in place of its own.
      FPending.pop_back();
      return HRESULT_FROM_WIN32(GetLastError());
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  // Being private, the destructor can be reached through Release alone, so no outside code can
  // delete the object while references remain.
  ~TTBAccessible() = default;

  // The view, and the viewer a child id names (null for CHILDID_SELF).
  HRESULT Resolve(const VARIANT& Child, TTBView*& View, TTBItemViewer*& Viewer) const {
    View = FView.Get();
    Viewer = nullptr;
    if (!View) return CO_E_OBJNOTCONNECTED;
    // Other variant types are refused, VT_EMPTY included; a client names the view itself by VT_I4
    // with CHILDID_SELF.
    if (Child.vt != VT_I4) return E_INVALIDARG;
    if (Child.lVal == CHILDID_SELF) return S_OK;
    if (Child.lVal < 1 || Child.lVal > View->ViewerCount()) return E_INVALIDARG;
    // Child ids count from 1 and viewers from 0, so id 3 is Viewers(2).
    Viewer = View->Viewers(Child.lVal - 1);
    return S_OK;
  }

  // A text of the view or a viewer: none (DISP_E_MEMBERNOTFOUND), empty (S_FALSE) or a text.
  using TText = std::optional<std::wstring>;
  template <class TGetText>
  HRESULT TextOf(const VARIANT& Child, BSTR* Result, TGetText GetText) const {
    if (!Result) return E_POINTER;
    *Result = nullptr;
    TTBView* view;
    TTBItemViewer* viewer;
    if (HRESULT hr = Resolve(Child, view, viewer); FAILED(hr)) return hr;
    // GetText runs with a live view, but its viewer is null when the view itself was asked about,
    // so each callback has to handle that case.
    const TText text = GetText(view, viewer);
    return text ? StringResult(Result, *text) : DISP_E_MEMBERNOTFOUND;
  }
  // A number (a role, a state) of the view or a viewer, as VT_I4.
  template <class TGetNumber>
  HRESULT NumberOf(const VARIANT& Child, VARIANT* Result, TGetNumber GetNumber) const {
    if (!Result) return E_POINTER;
    VariantInit(Result);
    TTBView* view;
    TTBItemViewer* viewer;
    if (HRESULT hr = Resolve(Child, view, viewer); FAILED(hr)) return hr;
    Result->vt = VT_I4;
    Result->lVal = GetNumber(view, viewer);
    return S_OK;
  }

  static int ChildId(TTBView* View, const TTBItemViewer* Viewer) {
    // A viewer the view does not list has index -1 and would come out as 0, the id of the view
    // itself; callers must pass a viewer that belongs to View.
    return View->IndexOf(Viewer) + 1;
  }

  // The closest shown viewer beside From in Direction (overlapping it across), or -1.
  static int NearestInDirection(TTBView* View, TTBItemViewer* From, long Direction) {
    View->ValidatePositions();
    if (!From->Shown()) return -1;
    int best = -1, bestDistance = 0;
    for (int i = 0; i < View->ViewerCount(); ++i) {
      const TTBItemViewer* viewer = View->Viewers(i);
      if (viewer == From || !viewer->Shown()) continue;
      const int distance = DistanceInDirection(From->BoundsRect(), viewer->BoundsRect(), Direction);
      // The strict comparison lets the earlier viewer win a tie: distances 12, 4 and 4 choose the
      // second. A best of -1 means that nothing has been found yet.
      if (distance >= 0 && (best < 0 || distance < bestDistance)) {
        best = i + 1;
        bestDistance = distance;
      }
    }
    return best;
  }

  // The first reference belongs to the view's holder, which gives it back through
  // TTBAccessibleRelease.
  LONG FRefs = 1;
  TTBWeakRef<TTBView> FView;
  // Requests waiting for their posted messages, oldest first; each message takes one from the
  // front.
  std::deque<TTBWeakRef<TTBItemViewer>> FPending;
};

// The holder gives up its own reference and must not delete: clients may still hold theirs.
void TTBAccessibleRelease::operator()(TTBAccessible* Accessible) const { Accessible->Release(); }

// ---- The view's side ------------------------------------------------------------------------

TTBAccessible* TTBView::Accessible() {
  // The pointer returned is borrowed. Whoever keeps it longer must add a reference, as
  // QueryInterface does.
  if (!FAccessible) FAccessible.reset(new TTBAccessible(this));
  return FAccessible.get();
}

void TTBView::ItemAccEvent(TTBCustomItem* Item, DWORD Event) {
  // While the viewer list is out of date the item is looked up for a show event alone; other
  // events are dropped. The condition groups as (valid or show), then the lookup.
  if (TTBItemViewer* viewer = FListValid || Event == EVENT_OBJECT_SHOW ? Find(Item) : nullptr)
    NotifyViewEvent(this, Event, viewer);
}

bool HandleAccessibleMessage(TTBView* View, vcl::TMessage& Message) {
  if (Message.Msg == TBM_ACCDEFAULTACTION) {
    // The check avoids creating an object merely to find its queue empty. The message counts as
    // handled either way.
    if (View->HasAccessible()) View->Accessible()->RunPendingAction();
    return true;
  }
  // OBJID_CLIENT is a negative 32-bit number. Cutting LParam down to LONG makes the comparison
  // work in a 64-bit process even when the upper half is not sign-extended.
  if (Message.Msg != WM_GETOBJECT || LONG(Message.LParam) != OBJID_CLIENT) return false;
  // Marshalling the object needs COM on this thread; a program that never asked for it gets
  // an apartment with the first request.
  static const HRESULT comReady = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  (void)comReady;
  // The result is an encoded reference for the requesting client and must go back unchanged as the
  // message's result. The cast picks one of the two IUnknown bases.
  Message.Result = LresultFromObject(__uuidof(IAccessible), Message.WParam,
                                     static_cast<IAccessible*>(View->Accessible()));
  return true;
}

void NotifyViewEvent(TTBView* View, DWORD Event, TTBItemViewer* Viewer) {
  HWND wnd = WindowOf(View);
  if (!wnd || (Event == EVENT_OBJECT_FOCUS && !IsWindowVisible(wnd))) return;
  const int index = Viewer ? View->IndexOf(Viewer) : -1;
  // Without this return an unlisted viewer would be announced as child 0, that is, as the view
  // itself.
  if (Viewer && index < 0) return;
  // The event carries OBJID_CLIENT, the same id HandleAccessibleMessage answers, so a client that
  // follows the event reaches this view's object with a matching child id.
  NotifyWinEvent(Event, wnd, OBJID_CLIENT, Viewer ? index + 1 : CHILDID_SELF);
}

void NotifyPopupShown(TTBView* View) {
  // The start of the menu is announced before the focus, so a client knows of the popup by the
  // time it hears of a row in it.
  NotifyViewEvent(View, EVENT_SYSTEM_MENUPOPUPSTART);
  if (TTBItemViewer* selected = View->Selected())
    NotifyViewEvent(View, EVENT_OBJECT_FOCUS, selected);
}

}  // namespace tb
