// The root of the class library: strings, geometry, messages, the object base and exceptions.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace vcl {

using String = std::wstring;

struct TPoint {
  int X = 0, Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
  int cx = 0, cy = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

// Right and bottom are exclusive. Layout-compatible with RECT, so it can be handed to Win32.
struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;

  constexpr TRect() = default;
  constexpr TRect(int l, int t, int r, int b) : Left(l), Top(t), Right(r), Bottom(b) {}
  TRect(const RECT& r) : Left(r.left), Top(r.top), Right(r.right), Bottom(r.bottom) {}

  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  constexpr bool Contains(TPoint p) const {
    return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom;
  }
  constexpr TPoint TopLeft() const { return {Left, Top}; }
  constexpr TPoint BottomRight() const { return {Right, Bottom}; }
  void Offset(int dx, int dy) { Left += dx; Right += dx; Top += dy; Bottom += dy; }
  void Inflate(int dx, int dy) { Left -= dx; Right += dx; Top -= dy; Bottom += dy; }
  constexpr TRect Offsetted(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
  constexpr TRect Inflated(int dx, int dy) const { return {Left - dx, Top - dy, Right + dx, Bottom + dy}; }

  RECT* Win() { return reinterpret_cast<RECT*>(this); }
  const RECT* Win() const { return reinterpret_cast<const RECT*>(this); }
  operator RECT() const { return RECT{Left, Top, Right, Bottom}; }
  friend bool operator==(const TRect&, const TRect&) = default;
};
static_assert(sizeof(TRect) == sizeof(RECT));

// The part both hold; an empty rectangle when they do not meet.
inline TRect Intersection(const TRect& A, const TRect& B) {
  const TRect r(std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
                std::min(A.Bottom, B.Bottom));
  return r.IsEmpty() ? TRect() : r;
}

// The smallest rectangle holding both; an empty one adds nothing.
inline TRect Union(const TRect& A, const TRect& B) {
  if (A.IsEmpty()) return B;
  if (B.IsEmpty()) return A;
  return TRect(std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
               std::max(A.Bottom, B.Bottom));
}

inline TRect Rect(int l, int t, int r, int b) { return {l, t, r, b}; }
inline TRect Bounds(int l, int t, int w, int h) { return {l, t, l + w, t + h}; }
inline TPoint Point(int x, int y) { return {x, y}; }

// A message as the library's handler chains see it.
struct TMessage {
  UINT Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};

// Base of every class of the library and the pack. Objects that take messages handle their
// numbers in a Dispatch override and hand the rest to the inherited Dispatch; the chain ends in
// DefaultHandler, which does nothing for a plain object.
class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  virtual String ClassName() const { return L"TObject"; }
  virtual void Dispatch(TMessage& Message) { DefaultHandler(Message); }
  virtual void DefaultHandler(TMessage&) {}
};

// Gives a class its ClassName; window classes and messages use it.
#define VCL_CLASS(Name) \
  ::vcl::String ClassName() const override { return L## #Name; }

using TNotifyEvent = std::function<void(TObject* Sender)>;

// An event property that takes one pointer while no handler is set: the handler lives out of
// line, made on assignment. Assigned, tested and called like the std::function it holds.
template <class TFunction>
class TEvent {
  // What a handler may be assigned from: anything the function takes, but not another event
  // (that is a copy).
  template <class F>
  static constexpr bool IsHandler =
      !std::is_same_v<std::remove_cvref_t<F>, TEvent> && std::is_constructible_v<TFunction, F&&>;

 public:
  TEvent() = default;
  TEvent(const TEvent& Other) { *this = Other; }
  TEvent(TEvent&&) noexcept = default;
  template <class F, std::enable_if_t<IsHandler<F>, int> = 0>
  TEvent(F&& Handler) {
    *this = std::forward<F>(Handler);
  }
  TEvent& operator=(const TEvent& Other) {
    if (this != &Other) FHandler = Other ? std::make_unique<TFunction>(*Other.FHandler) : nullptr;
    return *this;
  }
  TEvent& operator=(TEvent&&) noexcept = default;
  // An empty handler (nullptr, an empty function) clears the event.
  template <class F, std::enable_if_t<IsHandler<F>, int> = 0>
  TEvent& operator=(F&& Handler) {
    TFunction handler(std::forward<F>(Handler));
    FHandler = handler ? std::make_unique<TFunction>(std::move(handler)) : nullptr;
    return *this;
  }

  explicit operator bool() const { return FHandler != nullptr; }
  template <class... TArgs>
  decltype(auto) operator()(TArgs&&... Args) const {
    if (!FHandler) throw std::bad_function_call();
    return (*FHandler)(std::forward<TArgs>(Args)...);
  }

 private:
  std::unique_ptr<TFunction> FHandler;
};

// ---- Exceptions ------------------------------------------------------------------------------

class Exception : public std::exception {
 public:
  explicit Exception(String Message);
  const String& Message() const { return FMessage; }
  const char* what() const noexcept override { return FNarrow.c_str(); }
  virtual String ClassName() const { return L"Exception"; }

 private:
  String FMessage;
  std::string FNarrow;
};

#define VCL_EXCEPTION(Name, Base)                                  \
  class Name : public Base {                                       \
   public:                                                         \
    using Base::Base;                                              \
    ::vcl::String ClassName() const override { return L## #Name; } \
  }

VCL_EXCEPTION(EAssertionFailed, Exception);
VCL_EXCEPTION(EAbstractError, Exception);
VCL_EXCEPTION(EConvertError, Exception);
VCL_EXCEPTION(EListError, Exception);
VCL_EXCEPTION(EInvalidOperation, Exception);
VCL_EXCEPTION(EInvalidPointer, Exception);
VCL_EXCEPTION(EPropertyError, Exception);
VCL_EXCEPTION(EOutOfResources, Exception);
VCL_EXCEPTION(EOSError, Exception);
VCL_EXCEPTION(EInvalidGraphic, Exception);

// Internal preconditions: "Assertion failure" naming the unit that checks.
[[noreturn]] void AssertionFailed(const wchar_t* UnitName);
inline void Assert(bool Condition, const wchar_t* UnitName) {
  if (!Condition) AssertionFailed(UnitName);
}

// The error of calling an operation that a class leaves to its descendants.
[[noreturn]] void AbstractError();

// Throws EOSError with the system's text for GetLastError when Ok is false.
void Win32Check(bool Ok, const wchar_t* What);

// Throws EListError "List index out of bounds (N)" unless 0 <= Index < Count.
void CheckIndex(int Index, int Count);

// Sets a flag for as long as it lives, then puts back what it was (also on an exception).
class TFlagScope {
 public:
  explicit TFlagScope(bool& Flag) : FFlag(Flag), FOld(Flag) { Flag = true; }
  ~TFlagScope() { FFlag = FOld; }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;

 private:
  bool& FFlag;
  bool FOld;
};

}  // namespace vcl
