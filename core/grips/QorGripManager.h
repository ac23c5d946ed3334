// QorGripManager.h - the process-wide grip manager: the grip factories of the
// modules, the host's grip protocol for family entities, the enabled-grip
// cache, the grip colours and the "Grips" settings; the per-drawing
// grip-dimension sessions and the per-drawing table of in-place editors.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KyCmColor.h"
#include "KyDbEntity.h"
#include "KyDbObjectId.h"
#include "QorGripFactory.h"

class KyDbDatabase;
class KyRxClass;
class QorRegistryInfo;

/// Owned by the services object; owns the registered factories.
class QorGripManager {
public:
  enum ColorKind { kObjectColor = 0, kStyleColor = 1, kAuxiliaryColor = 2, kSecondaryColor = 3 };
  /// The colours of a hovered and a hot grip until the host's settings say otherwise.
  static constexpr std::uint16_t kDefaultHoverColorIndex = 3;
  static constexpr std::uint16_t kDefaultHotColorIndex = 1;
  static constexpr const char* kSettingsKey = "Grips";

  QorGripManager();
  ~QorGripManager();
  QorGripManager(const QorGripManager&) = delete;
  QorGripManager& operator=(const QorGripManager&) = delete;

  // The host's grip protocol of a family entity.
  Kymo::ErrorStatus getGripPoints(KyDbEntity* entity, KyDbGripDataArray& hostGrips,
                                  double viewUnitSize, int gripSize,
                                  const KyGeVector3d& viewDirection, int bitFlags);
  /// One factory's grips move through it; others move the whole entity.
  Kymo::ErrorStatus moveGripPointsAt(KyDbEntity* entity, const std::vector<void*>& appData,
                                     const KyGeVector3d& offset);
  /// One point per distinct stretch grip: 16 for an entity without id.
  Kymo::ErrorStatus getStretchPoints(KyDbEntity* entity, std::vector<KyGePoint3d>& points);
  Kymo::ErrorStatus moveStretchPointsAt(KyDbEntity* entity, const std::vector<int>& indices,
                                        const KyGeVector3d& offset);
  void dragStatus(const KyDbEntity* entity, int status);
  void gripStatus(const KyDbEntity* entity, int status);
  /// The grips of the host's protocol, before they become records.
  Kymo::ErrorStatus collectGrips(KyDbEntity* entity, QorGripPointArray2& grips, double viewUnitSize,
                                 int gripSize, const KyGeVector3d& viewDirection, int bitFlags,
                                 bool forEditing);
  /// Moves overlapping grips of higher rank away from those of lower rank.
  void repositionGrips(QorGripPointArray2& grips, const KyGeVector3d& viewDirection,
                       double halfSize) const;

  // Registration.
  /// Takes the factory: 15 for null.
  Kymo::ErrorStatus registerGripFactory(std::unique_ptr<QorGripFactory> factory);
  /// Drops the factories of the module and every grip they made.
  void unregisterGripFactories(const std::string& appName);
  void databaseToBeDestroyed(const KyDbDatabase* database);
  QorGripFactoryDisplayRep& dispRepFactory() { return *mDispRepFactory; }

  // Enabled grips, per grip class and entity class.
  bool isGripEnabled(const KyRxClass* gripClass, const KyRxClass* entityClass, bool writeNew);
  bool isGripEnabledByDefault(const KyRxClass* gripClass, const KyRxClass* entityClass);
  void setGripEnabled(const KyRxClass* gripClass, const KyRxClass* entityClass, bool enabled,
                      bool writeNew);

  // Settings.
  void loadSettings();
  void saveSettings();
  void resetColors();
  bool isLoaded() const { return mLoaded; }
  std::uint32_t colorFor(int colorKind, int entry) const;
  void setObjectColor(KyCmEntityColor color);
  void setSecondaryColor(KyCmEntityColor color);
  void setStyleColor(KyCmEntityColor color);
  void setAuxiliaryColor(KyCmEntityColor color);
  /// Both text setters restyle the live grip dimensions.
  void setFocalTextColor(KyCmEntityColor color);
  KyCmEntityColor focalTextColor() const { return mFocalTextColor; }
  /// Outside 0..2: 1.
  void setDimensionTextSize(int size);
  int dimensionTextSize() const { return mTextSize; }
  /// The dimension style of every open document takes the text settings.
  void dimensionSettingsChanged();
  bool reorientGrips() const { return mReorient; }
  void setReorientGrips(bool on) { mReorient = on; }
  bool hideGripsByView() const { return mHideByView; }
  void setHideGripsByView(bool on) { mHideByView = on; }
  bool repositioningEnabled() const { return mReposition; }
  void setRepositioningEnabled(bool on) { mReposition = on; }
  bool useCursorBitmaps() const { return mCursorBitmaps; }
  void setUseCursorBitmaps(bool on) { mCursorBitmaps = on; }
  bool dynamicDimensionsEnabled() const { return mDynamicDimensions; }
  void setDynamicDimensionsEnabled(bool on) { mDynamicDimensions = on; }
  /// The colour indices a hovered and a hot (or dragged) grip fill in.
  std::uint16_t hoverColorIndex() const { return mHoverColorIndex; }
  void setHoverColorIndex(std::uint16_t index) { mHoverColorIndex = index; }
  std::uint16_t hotColorIndex() const { return mHotColorIndex; }
  void setHotColorIndex(std::uint16_t index) { mHotColorIndex = index; }
  /// The right-click of grips offers no menu.
  Kymo::ErrorStatus onRightClick() const { return Kymo::eOk; }

private:
  struct Enabled {
    const KyRxClass* entityClass;
    std::uint8_t flags; ///< bit 0 default, bit 1 enabled now
  };
  template <class Visit> void forEachFactoryOf(const KyDbEntity* entity, Visit visit);
  Enabled* findEnabled(const KyRxClass* gripClass, const KyRxClass* entityClass);
  bool learnGripDefault(const KyRxClass* gripClass, const KyRxClass* entityClass, bool write);
  void writeEnabled(const KyRxClass* gripClass, const KyRxClass* entityClass, std::uint8_t flags);
  /// Every setting of the table, in its order.
  void readSettings(QorRegistryInfo& info);
  void readEnabledKeys(QorRegistryInfo& info);
  void primeEnabledCache();
  void attachAdditionalGraphics(const KyDbEntity* entity, QorGripPointArray2& grips) const;
  void setRow(int row, KyCmEntityColor color);

  bool mLoaded = false;
  bool mReorient = true;
  bool mHideByView = true;
  bool mReposition = true;
  bool mCursorBitmaps = false;
  bool mDynamicDimensions = true;
  int mTextSize = 1;
  std::uint16_t mHoverColorIndex = kDefaultHoverColorIndex;
  std::uint16_t mHotColorIndex = kDefaultHotColorIndex;
  KyCmEntityColor mFocalTextColor;
  std::multimap<const KyRxClass*, Enabled> mEnabled;
  std::map<std::string, std::vector<std::unique_ptr<QorGripFactory>>> mByName;
  std::map<const KyRxClass*, std::vector<QorGripFactory*>> mExact;
  std::map<const KyRxClass*, std::vector<QorGripFactory*>> mKindOf;
  std::unique_ptr<QorGripFactoryDisplayRep> mDispRepFactory;
  std::map<KyDbObjectId, QorGripPointArray2> mStretchGrips;
  /// Rows object, secondary, style, auxiliary; entries full, pale, dark.
  std::array<std::array<KyCmEntityColor, 3>, 4> mColors;
};

/// The session's grip manager; null while the core services are not running.
QorGripManager* qorGripManager();
/// False only while grip settings that were read switch dynamic dimensions off.
bool qorDynamicDimensionsWanted();
