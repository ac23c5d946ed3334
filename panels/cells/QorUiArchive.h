// QorUiArchive.h - value archives: the one channel through which a grid cell
// moves its value to the clipboard and back, into another cell, into an undo
// snapshot and back, or past a numbering pass. A cell describes itself once
// as typed values framed by groups and name tags; the archive decides whether
// that reads the values out or overwrites them.
#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "KyAfxArchive.h"
#include "KyWinUserTypes.h"

class QorUiCellBase;

/// What every archive answers; the base ignores every value.
class QorUiArchive {
public:
  virtual ~QorUiArchive() = default;
  /// A Boolean as a 32-bit integer; the variable is written only when loading
  /// and the value differs.
  virtual void archiveFlag(bool& value);
  virtual void archiveString(std::string& value);
  virtual void archiveDouble(double& value);
  virtual void archiveFloat(float& value);
  virtual void archiveUnsigned(std::uint32_t& value);
  virtual void archiveInt(std::int32_t& value);
  virtual void archiveLong(std::int32_t& value);
  /// The name tag of a cell or row.
  virtual void archiveTag(std::string& name);
  virtual void beginGroup() { ++mDepth; }
  virtual void endGroup() { --mDepth; }
  /// Ends the current pass.
  virtual void close() {}
  /// True when the cells are to be read out.
  virtual bool isStoring() { return true; }
  /// True when nothing is attached.
  virtual bool isClosed() const { return true; }
  /// True when a loading pass hands stored names to the cells instead of checking them.
  virtual bool transfersNames() const { return false; }
  virtual void archiveCell(QorUiCellBase& cell);

  int depth() const { return mDepth; }
  int changeCount() const { return mChangeCount; }
  /// Counts one change; past the largest count it wraps to the most negative.
  void noteChange();

protected:
  QorUiArchive() = default;
  QorUiArchive(const QorUiArchive&) = delete;
  QorUiArchive& operator=(const QorUiArchive&) = delete;

private:
  std::int32_t mDepth = 0;
  std::int32_t mChangeCount = 0;
};

/// Forwards every operation to its target, when it has one.
class QorUiArchiveAdapter : public QorUiArchive {
public:
  void archiveString(std::string& value) override;
  void archiveDouble(double& value) override;
  void archiveFloat(float& value) override;
  void archiveUnsigned(std::uint32_t& value) override;
  void archiveInt(std::int32_t& value) override;
  void archiveLong(std::int32_t& value) override;
  void archiveTag(std::string& name) override;
  void beginGroup() override;
  void endGroup() override;
  void close() override;
  bool isStoring() override { return mTarget ? mTarget->isStoring() : true; }
  bool isClosed() const override { return mTarget ? mTarget->isClosed() : true; }
  bool transfersNames() const override { return mTarget && mTarget->transfersNames(); }

  void setTarget(QorUiArchive* target) { mTarget = target; }
  QorUiArchive* target() const { return mTarget; }

private:
  QorUiArchive* mTarget = nullptr;
};

/// The text form: each value printed into the caller's string.
class QorUiArchiveCStringWrite : public QorUiArchiveAdapter {
public:
  explicit QorUiArchiveCStringWrite(std::string* target = nullptr) : mTarget(target) {}
  void archiveString(std::string& value) override;
  void archiveDouble(double& value) override;
  void archiveFloat(float& value) override;
  void archiveUnsigned(std::uint32_t& value) override;
  void archiveInt(std::int32_t& value) override;
  void archiveLong(std::int32_t& value) override;
  void archiveTag(std::string& name) override;
  void beginGroup() override;
  void endGroup() override;
  void close() override { mTarget = nullptr; }
  bool isStoring() override { return true; }
  bool isClosed() const override { return mTarget == nullptr; }
  bool transfersNames() const override { return false; }
  /// Appends the pending text to the target and empties it.
  virtual void flush();
  /// Closes and writes into `target` (none: closed) from here on.
  void attach(std::string* target);

private:
  void print(std::string_view piece, std::string_view after);
  template <class T> void printNumber(T value);
  std::string* mTarget;
  std::string mPending;
};

/// Loads the cells from a binary stream, counting the values that change.
/// A read past the stream's end fails the pass: the reader closes and every
/// later value is left as it was.
class QorUiArchiveRead : public QorUiArchiveAdapter {
public:
  explicit QorUiArchiveRead(bool transfersNames, CArchive* stream = nullptr);
  ~QorUiArchiveRead() override;
  void archiveString(std::string& value) override;
  void archiveDouble(double& value) override;
  void archiveFloat(float& value) override;
  void archiveUnsigned(std::uint32_t& value) override;
  void archiveInt(std::int32_t& value) override;
  void archiveLong(std::int32_t& value) override;
  void archiveTag(std::string& name) override;
  void beginGroup() override { QorUiArchive::beginGroup(); }
  void endGroup() override { QorUiArchive::endGroup(); }
  void close() override;
  bool isStoring() override;
  bool isClosed() const override { return mStream == nullptr; }
  bool transfersNames() const override { return mNames; }
  /// Closes, rewinds the file and reads it from its start.
  void openFile(CFile* file);
  /// Closes and reads from the caller's stream.
  void attach(CArchive* stream);
  /// Reads without assigning anything (a trial of the whole pass).
  void setTrial(bool on) { mTrial = on; }
  bool trial() const { return mTrial; }
  /// True when a read of this pass ran past the end of the data.
  bool failed() const { return mFailed; }

private:
  /// False (and the pass failed) when the data ends first.
  template <class T> bool readStored(T& stored);
  template <class T> void load(T& value);
  CArchive* mStream = nullptr;
  std::unique_ptr<CArchive> mOwnStream;
  bool mNames;
  bool mTrial = false;
  bool mFailed = false;
};

/// Stores the cells into a binary stream.
class QorUiArchiveWrite : public QorUiArchiveAdapter {
public:
  explicit QorUiArchiveWrite(CArchive* stream = nullptr) : mStream(stream) {}
  ~QorUiArchiveWrite() override;
  void archiveString(std::string& value) override;
  void archiveDouble(double& value) override;
  void archiveFloat(float& value) override;
  void archiveUnsigned(std::uint32_t& value) override;
  void archiveInt(std::int32_t& value) override;
  void archiveLong(std::int32_t& value) override;
  void archiveTag(std::string& name) override { archiveString(name); }
  void beginGroup() override { QorUiArchive::beginGroup(); }
  void endGroup() override { QorUiArchive::endGroup(); }
  void close() override;
  bool isStoring() override;
  bool isClosed() const override { return mStream == nullptr; }
  bool transfersNames() const override { return false; }
  /// Closes, rewinds the file and writes it from its start.
  void openFile(CFile* file);
  /// Closes and writes into the caller's stream.
  void attach(CArchive* stream);

private:
  template <class T> void store(const T& value);
  CArchive* mStream = nullptr;
  std::unique_ptr<CArchive> mOwnStream;
};

/// The clipboard: a binary block of the format "Marvolen_Qor_Ui_Cell" with
/// plain text beside it. The caller opens the clipboard around every pass.
/// A paste is tried on the whole block first and the cells receive on close,
/// so a block that ends too early changes no cell; cells therefore reach a
/// paste through `archiveCell`, which records them for that second reading.
class QorUiArchiveClipboard : public QorUiArchiveAdapter {
public:
  QorUiArchiveClipboard();
  ~QorUiArchiveClipboard() override;
  void beginText();
  void beginBinary();
  /// Reads the clipboard's block, when there is a sound one.
  void beginPaste();
  void close() override;
  void archiveCell(QorUiCellBase& cell) override;
  /// True when the last paste was refused as damaged.
  bool pasteRefused() const { return mRefused; }
  static UINT format();

private:
  void releaseBlock();
  bool readBlock(HGLOBAL block);
  void replay();
  QorUiArchiveRead mReader{false};
  QorUiArchiveWrite mWriter;
  QorUiArchiveCStringWrite mTextWriter;
  std::unique_ptr<CMemFile> mFile;
  std::string mText;
  HGLOBAL mBlock = nullptr;
  /// The outermost cells met by the trial of a paste with where their data
  /// starts, replayed once the trial succeeded.
  using PastedCell = std::pair<QorUiCellBase*, std::uint64_t>;
  std::vector<PastedCell> mPasted;
  int mCellDepth = 0;
  bool mRefused = false;
};

/// One cell's values into another: written, then read back.
class QorUiArchiveCopy : public QorUiArchiveAdapter {
public:
  explicit QorUiArchiveCopy(bool transfersNames) : mReader(transfersNames), mNames(transfersNames)
  {
  }
  ~QorUiArchiveCopy() override;
  void beginWrite();
  void beginRead();
  /// The reader's failure of the last read (data that ended early).
  bool failed() const { return mReader.failed(); }

private:
  QorUiArchiveRead mReader;
  QorUiArchiveWrite mWriter;
  std::unique_ptr<CMemFile> mFile;
  bool mNames;
};

/// Snapshots of the cells for undo and redo, most recent first.
class QorUiArchiveUndo : public QorUiArchiveAdapter {
public:
  QorUiArchiveUndo() = default;
  ~QorUiArchiveUndo() override;
  void beginRecord(const std::string& actionName);
  void commitRecord();
  void discardRecord();
  void beginUndo() { beginRecord({}); }
  void beginRedo() { beginRecord({}); }
  void readUndo() { readFrom(mUndo, mRedo); }
  void readRedo() { readFrom(mRedo, mUndo); }
  void endUndo() { endFrom(mUndo); }
  void endRedo() { endFrom(mRedo); }
  int undoCount() const { return static_cast<int>(mUndo.size()); }
  int redoCount() const { return static_cast<int>(mRedo.size()); }
  void clearUndo() { mUndo.clear(); }
  void clearRedo() { mRedo.clear(); }

private:
  using Stack = std::list<std::unique_ptr<CMemFile>>;
  void readFrom(Stack& from, Stack& to);
  void endFrom(Stack& stack);
  Stack mUndo;
  Stack mRedo;
  QorUiArchiveRead mReader{false};
  QorUiArchiveWrite mWriter;
  /// The snapshot being written, or the top of a stack being read (owned there).
  std::unique_ptr<CMemFile> mRecord;
  CMemFile* mCurrent = nullptr;
};

/// Numbers the cells of a tree in visiting order; sub-cells count too.
class QorUiArchiveIndex : public QorUiArchive {
public:
  explicit QorUiArchiveIndex(QorUiCellBase* cellTree = nullptr);
  void beginGroup() override {}
  void endGroup() override {}
  bool isClosed() const override { return false; }
  void archiveCell(QorUiCellBase& cell) override;
  void indexCells(QorUiCellBase* tree);
  /// -1 for a cell not numbered.
  int indexOf(const QorUiCellBase* cell) const;
  int cellCount() const { return static_cast<int>(mCells.size()); }
  /// Null outside 0 to cellCount() - 1.
  QorUiCellBase* cellAt(int i) const;
  int topLevelCount() const { return static_cast<int>(mTopLevel.size()); }
  /// Null outside 0 to topLevelCount() - 1.
  QorUiCellBase* topLevelAt(int i) const;

private:
  // Wider than 16 bits: a table of more than 65535 cells keeps distinct numbers.
  std::unordered_map<const QorUiCellBase*, int> mIndex;
  std::vector<QorUiCellBase*> mCells;
  int mNesting = 0;
  std::vector<QorUiCellBase*> mTopLevel;
};
