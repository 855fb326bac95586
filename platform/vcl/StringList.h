// Lists of strings, each with an object reference that the list does not own.
#pragma once

#include <vector>

#include "vcl/Classes.h"

namespace vcl {

// The abstract list: descendants store the strings (TStringList in memory, list controls in
// their window). Changes are announced by OnChanging before and OnChange after, except between
// BeginUpdate and EndUpdate, whose outermost pair announces once.
class TStrings : public TPersistent {
 public:
  VCL_CLASS(TStrings)

  virtual int Count() const = 0;
  virtual String Strings(int Index) const = 0;
  // Replaces the string at Index, keeping its object.
  virtual void SetStrings(int Index, const String& S);
  virtual TObject* Objects(int Index) const;
  virtual void SetObjects(int Index, TObject* AObject);

  // Appends S (a sorted list puts it in order) and returns its index.
  int Add(const String& S) { return AddObject(S, nullptr); }
  virtual int AddObject(const String& S, TObject* AObject);
  void AddStrings(const TStrings* Strings);
  void Insert(int Index, const String& S) { InsertObject(Index, S, nullptr); }
  // Index may be Count (appends).
  virtual void InsertObject(int Index, const String& S, TObject* AObject) = 0;
  virtual void Delete(int Index) = 0;
  virtual void Clear() = 0;

  // The first string equal to S as the list compares (by default AnsiCompareText), or -1.
  virtual int IndexOf(const String& S) const;
  int IndexOfObject(const TObject* AObject) const;

  // Copies the strings and objects of a TStrings source, after clearing this list.
  void Assign(const TPersistent* Source) override;

  // Every string followed by CR LF; SetText splits at CR LF, CR or LF.
  String Text() const;
  void SetText(const String& Value);

  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

 protected:
  // Called when the outermost update starts (true) and ends (false).
  virtual void SetUpdateState(bool Updating);
  // Descendants call these around every change; outside updates they fire the events.
  void Changing();
  void Changed();
  virtual void DoChanging();
  virtual void DoChange();
  virtual int CompareStrings(const String& S1, const String& S2) const;

 private:
  int FUpdateCount = 0;
};

enum TDuplicates { dupIgnore, dupAccept, dupError };

// Strings in memory. A sorted list keeps its order on Add and checks Duplicates; an unsorted list
// accepts every string. Comparisons use the user locale, ignoring case unless CaseSensitive.
class TStringList : public TStrings {
 public:
  VCL_CLASS(TStringList)

  int Count() const override { return int(FItems.size()); }
  String Strings(int Index) const override;
  void SetStrings(int Index, const String& S) override;
  TObject* Objects(int Index) const override;
  void SetObjects(int Index, TObject* AObject) override;

  int AddObject(const String& S, TObject* AObject) override;
  void InsertObject(int Index, const String& S, TObject* AObject) override;
  void Delete(int Index) override;
  void Clear() override;
  int IndexOf(const String& S) const override;

  // In a sorted list: true with the index of the first match, or false with the index where S
  // would be inserted. Raises EListError on an unsorted list.
  bool Find(const String& S, int& Index) const;
  void Sort();

  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  TDuplicates Duplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool Value);

 protected:
  int CompareStrings(const String& S1, const String& S2) const override;

 private:
  struct TItem {
    String S;
    TObject* Object = nullptr;
  };
  void InsertItem(int Index, const String& S, TObject* AObject);
  void CheckUnsorted() const;

  std::vector<TItem> FItems;
  bool FSorted = false;
  bool FCaseSensitive = false;
  TDuplicates FDuplicates = dupIgnore;
};

}  // namespace vcl
