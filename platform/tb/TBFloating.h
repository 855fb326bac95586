// The floating window: a tool window owned by the form that carries a dockable window that is
// neither docked nor placed on a control. It has a border, a caption band with the window's
// caption and a close button, and sizing edges when the window is resizable. Dragging the
// caption is a docking drag; a double click on it docks the window again.
#pragma once

#include "tb/TBDockable.h"

namespace tb {

class TTBFloatingWindowParent : public vcl::TCustomControl {
 public:
  VCL_CLASS(TTBFloatingWindowParent)
  explicit TTBFloatingWindowParent(TTBCustomDockableWindow* Window);
  ~TTBFloatingWindowParent() override;

  // The window it carries (also while it is docked and this one is hidden).
  TTBCustomDockableWindow* DockableWindow() const { return FDockableWindow; }
  // The form that owns the window (it stays above it); re-creates the window when it changes.
  vcl::TCustomForm* ParentForm() const { return FParentForm; }
  void SetParentForm(vcl::TCustomForm* Value);
  bool CloseButtonDown() const { return FCloseButtonDown; }
  // The caption is drawn inactive: the application is not active.
  bool InactiveCaption() const { return FInactiveCaption; }
  // Repaints only the given parts of the frame.
  void RedrawNCArea(TTBRedrawParts Parts);

 protected:
  void CreateParams(vcl::TCreateParams& Params) override;
  void Dispatch(vcl::TMessage& Message) override;
  void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;
  // Paints the frame through PaintFrame. DrawToDC: DC is given (printing); otherwise DC is the
  // window DC and Clip the update region of WM_NCPAINT (screen coordinates; null or 1: the whole
  // frame). RedrawWhat: the parts asked for.
  void DrawNCArea(bool DrawToDC, HDC DC, HRGN Clip, TTBRedrawParts RedrawWhat);
  // Paints the parts RedrawWhat of the frame over R (the window at the origin) on DC, which is
  // clipped to what needs painting, the client area left out. The base paints a raised edge,
  // the system's caption colours and a close button.
  virtual void PaintNCArea(HDC DC, const vcl::TRect& R, TTBRedrawParts RedrawWhat);

 private:
  friend class TTBCustomDockableWindow;

  // Shown while the window floats and is visible, unless hidden with the inactive application.
  // While shown, a press on its form puts it above the form again.
  void UpdateVisibility();
  void KeepAboveOwner();
  void RecalcFrame();
  void TrackCloseButton();
  void TrackResize(int HitCode, vcl::TPoint Start);
  void SetInactiveCaption(bool Value);

  TTBCustomDockableWindow* FDockableWindow;
  vcl::TCustomForm* FParentForm = nullptr;
  bool FCloseButtonDown = false;
  bool FInactiveCaption = false;
  bool FHiddenWithApplication = false;
  int FOwnerPressHook = 0;  // the application's message hook while shown
};

}  // namespace tb
