// KyDbMaterial.h - render materials: the diffuse channel (colour, and a map
// placed by its mapper) that renderers give to faces, and the drawing's
// material dictionary that keeps them by name.
#pragma once
#include <string>

#include "KyCmColor.h"
#include "KyDbObject.h"
#include "KyGeMatrix3d.h"

/// How a material's map is laid onto a face.
class KyDbMaterialMapper {
public:
  enum Projection : int {
    kInheritProjection = 0,
    kPlanar = 1,
    kBox = 2,
    kCylinder = 3,
    kSphere = 4
  };
  enum Tiling : int { kInheritTiling = 0, kTile = 1, kCrop = 2, kClamp = 3 };
  /// kObject fits the map to the object; kModel keeps it in model space.
  enum AutoTransform : int { kInheritAutoTransform = 0, kNone = 1, kObject = 2, kModel = 4 };

  Projection projection() const { return mProjection; }
  void setProjection(Projection projection) { mProjection = projection; }
  Tiling tiling() const { return mTiling; }
  void setTiling(Tiling tiling) { mTiling = tiling; }
  AutoTransform autoTransform() const { return mAutoTransform; }
  void setAutoTransform(AutoTransform value) { mAutoTransform = value; }
  const KyGeMatrix3d& transform() const { return mTransform; }
  void setTransform(const KyGeMatrix3d& transform) { mTransform = transform; }
  /// True when every value is one of its kind and the transform is finite.
  bool isValid() const;
  bool operator==(const KyDbMaterialMapper&) const = default;

private:
  Projection mProjection = kPlanar;
  Tiling mTiling = kTile;
  AutoTransform mAutoTransform = kNone;
  KyGeMatrix3d mTransform;
};

/// The colour of a channel: the object's own colour, or the material's.
struct KyDbMaterialColor {
  enum Method : int { kInherit = 0, kOverride = 1 };
  Method method = kInherit;
  /// How strongly the colour shows, 0..1.
  double factor = 1.0;
  KyCmColor color;
  bool operator==(const KyDbMaterialColor&) const = default;
};

/// The image of a channel: none (the colour only) or a picture file, blended
/// over the colour by the blend factor (0..1).
struct KyDbMaterialMap {
  enum Source : int { kScene = 0, kFile = 1 };
  Source source = kScene;
  std::string fileName;
  double blendFactor = 1.0;
  KyDbMaterialMapper mapper;
  bool operator==(const KyDbMaterialMap&) const = default;
};

/// A render material. Objects refer to it by id; changing it sends "modified"
/// to the objects that watch it when it closes.
class KyDbMaterial : public KyDbObject {
public:
  KYRX_DECLARE_MEMBERS(KyDbMaterial)

  const std::string& name() const { return mName; }
  /// eInvalidInput for an empty name.
  Kymo::ErrorStatus setName(const std::string& name);
  void diffuse(KyDbMaterialColor& color, KyDbMaterialMap& map) const;
  /// eInvalidInput for a factor out of 0..1, a map without a file name, or a
  /// mapper value of no kind.
  Kymo::ErrorStatus setDiffuse(const KyDbMaterialColor& color, const KyDbMaterialMap& map);

  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

private:
  std::string mName;
  KyDbMaterialColor mColor;
  KyDbMaterialMap mMap;
};

/// The drawing's material dictionary ("KYMO_MATERIAL" of the named-objects
/// dictionary), added when missing and `create`: eKeyNotFound when absent,
/// eNoDatabase without a drawing or named-objects dictionary.
Kymo::ErrorStatus kydbMaterialDictionaryId(KyDbDatabase* db, KyDbObjectId& id, bool create = false);
