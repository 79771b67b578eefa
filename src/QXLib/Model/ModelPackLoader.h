#pragma once
// Loading 3D-object packs into the resource tables: every MUA model, MMOT motion, EVT0
// script and DDS texture of a pack becomes a table entry; the names are linked (scripts to
// textures, motions and particles; motion vector sets to the model materials whose meshes
// carry their group's name; models to scripts and textures); the bone and material motions
// that play them are built; and the models and motions are entered by file name in the 3D
// model file table, whose pool of model-object instances is created for the largest model.
//
// An object pack is a package holding the packages "mdl.pac" (models), "mot.pac" (motions)
// and "mdlscr.pac" or "scr.pac" (scripts); its textures come in a package beside it. An
// entry that is missing leaves that kind out; an entry that is not a sound package is
// reported and left out. The one fatal failure is a motion group whose name no mesh of the
// model carries.
#include <cstdint>

class CHashTable;
class QX_CPackage;
class QX_LooseList;
class QX_CResourceFactory;
class TZ_CEventInstanceFactory;

// Factories the loaders create through (the platform class generator hands out the
// engine's kinds). Null restores the built-in MUA model, EVT0 script and event-instance
// factories.
void SetModelPackFactories(QX_CResourceFactory* models, QX_CResourceFactory* scripts,
                           TZ_CEventInstanceFactory* eventInstances);

// The renderer's preparation of a loaded model's geometry (its vertex and index buffers),
// called once per model with its handle. Returns the previous one; none by default.
using ModelGeometryBuilder = int (*)(int32_t modelHandle);
ModelGeometryBuilder SetModelGeometryBuilder(ModelGeometryBuilder builder);

// The furniture texture cache's two name tables (of TZFileHashNodes): a texture package
// whose first file is "FURNITURE_W_001.dds" fills the first, one starting with
// "floor01_side.dds" the second, and they keep their nodes after the load. Null: a local
// table is used.
void SetFurnitureTextureNameTables(CHashTable* furniture, CHashTable* floor);

// Loads pack i with texture package i (also its replacement package), fills the model and
// motion names of the 3D model file table and creates a model-object instance per slot.
// 1; 0 after the fatal report.
int LoadModelObjectPack(const QX_CPackage* packs, const QX_CPackage* texturePackages, int32_t count,
                        int32_t ignored);

// Every package and list may be null. Model and motion lists receive a C3DModelInitListNode
// per file; a texture-name table receives an Eff3DFileNameHashNode per texture. 1, or 0
// after the fatal report.
int LoadModelFiles(const QX_CPackage* models, const QX_CPackage* motions, const QX_CPackage* scripts,
                   const QX_CPackage* textures, QX_LooseList* modelList, QX_LooseList* motionList,
                   CHashTable* textureNames, const QX_CPackage* companions, const QX_CPackage* replacement);

// The same without the texture stage: textures are made when a script or a model names
// them (through ResolveModelTexture, with `fileNames` as its optional name table).
int LoadModelFilesOnDemand(const QX_CPackage* models, const QX_CPackage* motions, const QX_CPackage* scripts,
                           const QX_CPackage* textures, QX_LooseList* modelList, QX_LooseList* motionList,
                           CHashTable* fileNames, const QX_CPackage* companions, const QX_CPackage* replacement);
