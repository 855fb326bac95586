// Subscriber lists of the theme manager and the nexus, with broadcasts over a snapshot.
#include <algorithm>

#include "framework/KovaThemes.h"

namespace kova {

void TKovaSubscriberList::Add(vcl::TObject* Obj) {
  if (!Obj || (!FAllowDuplicates && Contains(Obj))) return;
  FItems.push_back(Obj);
}

void TKovaSubscriberList::Remove(vcl::TObject* Obj) {
  auto it = std::find(FItems.begin(), FItems.end(), Obj);
  if (!Obj || it == FItems.end()) return;
  // A running broadcast walks the slots by index: leave a hole that it skips.
  if (Broadcasting())
    *it = nullptr;
  else
    FItems.erase(it);
}

bool TKovaSubscriberList::Contains(const vcl::TObject* Obj) const {
  return Obj && std::find(FItems.begin(), FItems.end(), Obj) != FItems.end();
}

int TKovaSubscriberList::Count() const {
  return int(FItems.size() - size_t(std::count(FItems.begin(), FItems.end(), nullptr)));
}

std::exception_ptr TKovaSubscriberList::Deliver(UINT Msg, WPARAM WParam, LPARAM LParam,
                                                size_t End) {
  vcl::TMessage message{Msg, WParam, LParam, 0};
  std::exception_ptr failure;
  for (size_t i = 0; i < End; ++i) {
    vcl::TObject* receiver = FItems[i];
    if (!receiver) continue;
    try {
      receiver->Dispatch(message);
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  return failure;
}

void TKovaSubscriberList::EndBroadcast() {
  if (--FBroadcastDepth == 0) std::erase(FItems, nullptr);
}

void TKovaSubscriberList::Broadcast(UINT Msg, WPARAM WParam, LPARAM LParam) {
  // Those that subscribe meanwhile are appended past End.
  ++FBroadcastDepth;
  std::exception_ptr failure = Deliver(Msg, WParam, LParam, FItems.size());
  EndBroadcast();
  if (failure) std::rethrow_exception(failure);
}

void TKovaSubscriberList::NotifyChange(UINT Msg, LPARAM LParam) {
  // One snapshot for the three phases; every receiver that began the change also ends it.
  ++FBroadcastDepth;
  const size_t end = FItems.size();
  std::exception_ptr failure;
  for (WPARAM code : {TCC_BEGINUPDATE, TCC_RECOMPUTE, TCC_ENDUPDATE}) {
    std::exception_ptr phaseFailure = Deliver(Msg, code, LParam, end);
    if (!failure) failure = phaseFailure;
  }
  EndBroadcast();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace kova
