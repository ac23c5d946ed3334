// QorSingleFrame.h - top-level frames of the family owned by the host's main
// window, modeless or modal, at most one live frame per frame class, told
// about drawings as they open and go.
#pragma once
#include <cstdint>
#include <map>

#include "KyAfxFrame.h"
#include "KyDbObjectId.h"

class KyDbDatabase;

/// What a single frame answers to WM_USER: other modules know the family's frames by it.
inline constexpr LRESULT kQorSingleFrameAnswer = 0x534B0000;

/// A frame of its own class's kind; derived classes show what they like.
class QorSingleFrame : public CFrameWnd {
  DECLARE_DYNCREATE(QorSingleFrame)
public:
  /// Makes the window: 800 by 600 at the origin, owned by the host's main
  /// frame, titled by getFrameTitle, with minimise and maximise boxes when modeless.
  virtual bool createFrame();
  /// Makes the frame window and takes minimise, maximise and restore out of its system menu.
  virtual bool createFrameWindow(const char* title, DWORD style, const RECT& rect, CWnd* parent);
  virtual void getFrameTitle(CString& title);
  virtual void beforeCreateFrame() {}
  virtual void afterOpen() {}
  virtual void onDatabaseOpened(KyDbDatabase*) {}
  virtual void onManagerNotify() {}
  virtual void onDatabaseToBeDestroyed(KyDbDatabase*) {}
  virtual void onLastDatabaseClosing() {}
  /// The objects to show; none stands for the host's current viewport.
  virtual void setObjects(const KyDbObjectIdArray& ids, std::int32_t value);

  bool isModal() const { return mModal; }
  void setModal(bool modal) { mModal = modal; }
  const KyDbObjectIdArray& objectIds() const { return mObjectIds; }
  std::int32_t objectValue() const { return mObjectValue; }

  BOOL ContinueModal() override;
  /// Leaves the manager's keeping, then the object goes with its window.
  void PostNcDestroy() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  bool mModal = false;
  KyDbObjectIdArray mObjectIds;
  std::int32_t mObjectValue = 0;
};

/// Keeps the live single frame of each frame class, opens frames and tells them about drawings.
class QorSingleFrameManager : public CCmdTarget {
  DECLARE_DYNAMIC(QorSingleFrameManager)
public:
  QorSingleFrameManager() = default;
  ~QorSingleFrameManager() override;
  QorSingleFrameManager(const QorSingleFrameManager&) = delete;
  QorSingleFrameManager& operator=(const QorSingleFrameManager&) = delete;

  /// The live frame of a class; null for another kind of class or when its
  /// window is gone (the entry is dropped then).
  QorSingleFrame* findFrame(const CRuntimeClass* frameClass);
  /// The live frame of the class, else a new one made and told about every
  /// open drawing. A modal frame runs until it ends and null is returned;
  /// null too when the class or its window can't be made.
  QorSingleFrame* openFrame(const CRuntimeClass* frameClass, bool modal);
  /// As openFrame, the frame made by a single-document template of the
  /// classes; null when the template's frame is no single frame.
  QorSingleFrame* openDocumentFrame(const CRuntimeClass* frameClass,
                                    const CRuntimeClass* documentClass,
                                    const CRuntimeClass* viewClass, UINT resourceId, bool modal);
  /// As openFrame, told only about the current drawing; a modal frame gets
  /// the objects to show before it runs, a modeless one never.
  QorSingleFrame* openFrameForObjects(const CRuntimeClass* frameClass, bool modal,
                                      const KyDbObjectIdArray& ids, std::int32_t value);
  void closeFrame(const CRuntimeClass* frameClass);
  /// Destroys the frame's window when it still has one and drops its entry.
  void removeFrame(QorSingleFrame* frame);

  /// Each live frame hears it; frames whose style's lowest bit is set skip drawings opened.
  void notifyDatabaseOpened(KyDbDatabase* database);
  void notifyDatabaseToBeDestroyed(KyDbDatabase* database);
  void notifyLastDatabaseClosing();
  void notifyFrames();

private:
  enum class Tell { everyDrawing, currentDrawing };
  /// A new frame of the class with its window; null when either can't be made.
  QorSingleFrame* makeFrame(const CRuntimeClass* frameClass, bool modal);
  /// Steps after a frame is made: kept, told, opened and, when modal, run.
  QorSingleFrame* adopt(const CRuntimeClass* frameClass, QorSingleFrame* frame, Tell tell,
                        const KyDbObjectIdArray* ids, std::int32_t value);
  template <class Call> void eachLiveFrame(Call call);
  std::map<const CRuntimeClass*, QorSingleFrame*> mFrames;
  /// The frame being made, till it is made or has deleted itself.
  QorSingleFrame* mCreating = nullptr;
};

/// The process's single-frame manager.
QorSingleFrameManager& qorSingleFrameManager();
