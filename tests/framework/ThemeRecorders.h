// Receivers that write the pack messages they get into one log, so that a test compares the
// order of a whole change as text: "A:1 B:1 A:2 B:2 A:3 B:3".
#pragma once

#include <functional>
#include <string>

#include "framework/KovaThemes.h"

namespace kova_test {

// The words "Name:code" (KM_SYSTEMCHANGE) and "Name:code/lparam" (KM_THEMECHANGE), in order.
inline std::string& MessageLog() {
  static std::string log;
  return log;
}

inline void LogMessage(const std::string& Name, const vcl::TMessage& Message) {
  std::string& log = MessageLog();
  if (!log.empty()) log += ' ';
  log += Name + ':' + std::to_string(Message.WParam);
  if (Message.Msg == kova::KM_THEMECHANGE) log += '/' + std::to_string(Message.LParam);
}

// Takes the log and starts a new one.
inline std::string TakeLog() {
  std::string log;
  log.swap(MessageLog());
  return log;
}

// A subscriber standing for a component: logs both pack messages, then runs OnMessage.
class TRecorder : public vcl::TObject {
 public:
  explicit TRecorder(std::string Name) : FName(std::move(Name)) {}
  std::function<void(const vcl::TMessage&)> OnMessage;

  void Dispatch(vcl::TMessage& Message) override {
    if (Message.Msg == kova::KM_SYSTEMCHANGE || Message.Msg == kova::KM_THEMECHANGE) {
      LogMessage(FName, Message);
      if (OnMessage) OnMessage(Message);
    }
    TObject::Dispatch(Message);
  }

 private:
  std::string FName;
};

// A theme as the real ones behave towards the framework: subscribes to system changes while it
// lives and recomputes on code 2. It logs under its theme name and counts its instances.
class TRecordingTheme : public kova::TKovaTheme {
 public:
  explicit TRecordingTheme(const vcl::String& Name) : TKovaTheme(Name) {
    ++Instances();
    ++Created();
    kova::SubscribeSystemChanges(this);
  }
  ~TRecordingTheme() override {
    kova::UnsubscribeSystemChanges(this);
    --Instances();
  }
  static int& Instances() {
    static int n = 0;
    return n;
  }
  static int& Created() {
    static int n = 0;
    return n;
  }
  int Recomputed() const { return FRecomputed; }

  void Dispatch(vcl::TMessage& Message) override {
    if (Message.Msg == kova::KM_SYSTEMCHANGE) {
      LogMessage(std::string(ThemeName().begin(), ThemeName().end()), Message);
      if (Message.WParam == kova::TCC_RECOMPUTE) ++FRecomputed;
    }
    TKovaTheme::Dispatch(Message);
  }

 private:
  int FRecomputed = 0;
};

// A theme whose creation fails while FailCreation() is set.
class TFragileTheme : public TRecordingTheme {
 public:
  explicit TFragileTheme(const vcl::String& Name) : TRecordingTheme(Check(Name)) {}
  static bool& FailCreation() {
    static bool fail = false;
    return fail;
  }

 private:
  static const vcl::String& Check(const vcl::String& Name) {
    if (FailCreation()) throw vcl::Exception(L"Cannot create " + Name);
    return Name;
  }
};

}  // namespace kova_test
