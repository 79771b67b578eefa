#pragma once
// The file buffer table's slots, named once, with who fills them. Slots 0..21 and 277 are
// resident (the preload task fills them at start-up; a scene change keeps them); every other
// slot belongs to the scene that fills it and is freed when that scene is left, so two
// scenes may use one number for different files. The match, the title, the menus, the
// tutorial and the results are listed here; a scene may keep a short alias of its own slot
// beside its loader, set from these names. Light on purpose.
#include <cstdint>

enum FileBufferSlot : int32_t {
    // Resident: the preload task.
    kSlotStaticObjects = 1,     // "ETC/static_obj.pac"
    kSlotFont = 2,              // "ETC/Font.pac"
    kSlotSoundSetting = 3,      // "Sound/shared_setting.pac"
    kSlotSystemSe = 4,          // "sound/SE/se00.pac"
    kSlotSystemBgmA = 7,        // "sound/BGM/bgm002.pac"
    kSlotSystemBgmB = 8,        // "sound/BGM/bgm003.pac"
    kSlotNsPackage = 11,        // the narration package of "sound/ns/" (the sound front end reloads it)
    kSlotParticleData = 12,     // "particle/particle_dat_<code>.pac", the shared particle bank
    kSlotStaticImages = 14,     // "ETC/static_simg.pac"
    kSlotParticleImages = 15,   // "particle/particle_img_<code>.pac"

    // The match (MainGameLoader), freed when the match is left.
    kSlotMatchCharacters = 22,      // player 0's character files; player n's at 22 + 31 n
    kSlotMatchNeutral = 146,        // the neutral character (no player's)
    kSlotMatchDefaultAnim = 159,    // "char/default_anim.json"
    kSlotMatchEffectAnim = 160,     // the effect table ("char/effect_anim.json"; the survival run's own)
    kSlotMatchSpShotAnim = 161,     // "char/dodge_sp_shot_anim.json"
    kSlotMatchNormalSpShotAnim = 162, // "char/dodge_normalsp_shot_anim.json"
    kSlotMatchStages = 164,         // stage i's files at 164 + 10 i (the model, its images, collision, layout)
    kSlotMatchBasketStages = 214,   // the same for basketball's stage
    kSlotMatchObjectSettings = 244, // "bg/bg_objectsetting.json", the background objects' definitions
    kSlotMatchObjects2D = 245,      // "object2D/ObjAll.pac"
    kSlotMatchStageObjects2D = 246, // the stage's 2D object pack, double-buffered with 247
    kSlotMatchObjects3D = 248,      // "object3D/ObjAll.pac"
    kSlotMatchTypeObjects3D = 249,  // the game type's 3D object pack
    kSlotMatchObjectImages3D = 250, // "object3D/AllImg.pac"
    kSlotMatchEffects3D = 251,      // "eff3d/eff3d_e0.pac", the shared 3D effects
    kSlotMatchEffectImages3D = 252, // "eff3d/eff3d_e0_img.pac"
    kSlotMatchTypeEffects3D = 253,  // the game type's 3D effects
    kSlotMatchTypeEffectImages3D = 254, // their images
    kSlotMatchBasketObjects = 261,  // "bg/col/stage_object.pac" in basketball
    kSlotMatchInterfaceImages = 2773, // the interface image packs, 2773..2776 (common, game type, two languages)
    kSlotMatchObjects = 2778,       // the match's scene objects ("ETC/maingame_obj.pac" or the survival run's)
    kSlotMatchCharacterCommons = 2779, // the characters' common packs, 2779..2786 (two per player)
    kSlotMatchIcons = 2787,         // "common/icon_a/cmn_icon_a.pac"
    kSlotMatchSkillIcons = 2789,    // "common/skillicon/skillicon.pac"
    kSlotMatchAi = 2792,            // the computer players' package ("AI/<type>.pac")
    kSlotMatchLive = 2795,          // the commentary ("Live_Remake/Live_Remake.pac")
    kSlotMatchCommentatorVoice = 2796, // the commentator's voice package
    kSlotMatchSkillData = 2797,     // "SkillData/SkillData.pac"
    kSlotMatchModeData = 2798,      // the game type's own data (weather, special shots, events)
    kSlotMatchEventProgram = 2799,  // the match events' program ("event/maingame_event.evp")
    kSlotMatchEquipment = 2805,     // the survival run's equipment
    kSlotMatchSurvivalFont = 2806,  // the survival run's font

    // The title and its caution and policy screens.
    kSlotTitleSharedImages = 146,   // the title characters' shared images
    kSlotTitleSharedPalettes = 149, // their palettes
    kSlotTitleSpare = 159,          // freed when the title's characters are set up
    kSlotTitleParticleData = 172,   // "particle/particle_dat_title.pac"
    kSlotTitleParticleImages = 173, // "particle/particle_img_title.pac"
    kSlotTitleImages = 316,         // "ETC/title_simg.pac"; the caution screen's language images
    kSlotTitleLanguageImages = 317, // the title's language images
    kSlotTitleObjects = 318,        // "ETC/title_obj.pac"
    kSlotPolicyAnimation = 331,     // "ui/ui_keyframe_anim_privacypolicy.pac"
    kSlotPolicyDocument = 332,      // "ui/ui_policy_setting.json"
    kSlotLicenseDocument = 333,     // the licence screen's document
    kSlotTitleCharacterImages = 2412,   // the title characters' images (the out-game set's slot)
    kSlotTitleCharacterPalettes = 2413, // their palettes
    kSlotTitleCharacterActions = 2414,  // their actions

    // The menus and the character and team selections (each fills its own).
    kSlotOutGameActions = 159,      // "char/char_outgame_anim.json"
    kSlotMenuMusic = 279,           // the screen's music package
    kSlotGuideCharacter = 2410,     // "ui/ui_guidecharacter.pac"
    kSlotGuideVoice = 2411,         // "sound/Voice/voiceguidemessage.pac"
    kSlotOutGameImages = 2412,      // "char/char_outgame_img.pac"
    kSlotOutGamePalettes = 2413,    // "char/char_outgame_pal.pac"
    kSlotOutGameStatus = 2415,      // "char/char_outgame_status.json"
    kSlotMainMenuImages = 2416,     // the main menu's images
    kSlotMainMenuLanguageImages = 2417, // its language images
    kSlotMainMenuObjects = 2420,    // its scene objects
    kSlotHeaderDatabase = 2421,     // "ui/ui_headerimage_database_<language>.json"
    kSlotMainMenuAnimation = 2422,  // "ui/ui_keyframe_anim_mainmenu.pac"
    kSlotLocalMatchImages = 2478,   // the local match menu's images
    kSlotLocalMatchLanguageImages = 2479, // its language images
    kSlotLocalMatchObjects = 2480,  // its scene objects
    kSlotOnlineMatchImages = 2481,  // the online match menu's images
    kSlotOnlineMatchLanguageImages = 2482, // its language images
    kSlotOnlineMatchObjects = 2483, // its scene objects
    kSlotTeamSelectImages = 2487,   // the team selection's images
    kSlotTeamSelectLanguageImages = 2488, // its language images
    kSlotTeamSelectObjects = 2489,  // its scene objects
    kSlotCharSelectImages = 2492,   // the character selection's images
    kSlotCharSelectLanguageImages = 2493, // its language images
    kSlotCharSelectObjects = 2494,  // its scene objects
    kSlotCharSelectVoices = 2495,   // "sound/Voice/partvoice_prerace.pac"
    kSlotOptionImages = 2496,       // the options' images
    kSlotOptionLanguageImages = 2497, // their language images
    kSlotOptionObjects = 2498,      // their scene objects
    kSlotOptionCharacterVoices = 2499, // "sound/Voice/partvoice_prerace.pac" (the voice slider's sample)
    kSlotOptionSystemVoices = 2500, // "sound/ns/nsLive_Remake_Woman.pac" (the system voice slider's sample)
    kSlotDefaultAnimAdv = 609,      // "adv/character/default_anim_adv.json"
    kSlotShopObjects = 2913,        // the shop's scene objects
    kSlotShopImages = 2914,         // its images
    kSlotShopLanguageImages = 2915, // its language images
    kSlotShopItemDatabase = 2916,   // "ui/ui_shopitem_database.json"
    kSlotProfileObjects = 490,      // the profile's scene objects
    kSlotProfileImages = 489,       // its images
    kSlotProfileLanguageImages = 2917, // its language images
    kSlotTitlePlateImages = 2918,   // "ETC/shogo_simg.pac" (the title plates' images)
    kSlotClubRoomDatabase = 2433,   // "clubroom/database.pac" (the furniture catalogue)
    kSlotClubRoomPalettes = 2445,   // "ETC/clubroom_f_simg.pac" (the furniture pictures)
    kSlotClubRoomParam = 2442,      // "clubroom/param.pac"
    kSlotFerroluneImages = 2906,    // the character menu's images
    kSlotFerroluneLanguageImages = 2907, // its language images
    kSlotFerroluneObjects = 2908,   // its scene objects
    kSlotFerroluneVoicePack = 2838, // its character voice pack (4 MiB, one character's at a time)
    kSlotIcons = 2787,              // "common/icon_a/cmn_icon_a.pac" (the match's kSlotMatchIcons)
    kSlotSkillIcons = 2789,         // "common/skillicon/skillicon.pac"
    kSlotStatusIcons = 2790,        // "common/statusicon/statusicon.pac"
    kSlotTeamWindow = 2791,         // "common/teamwindow/teamwindow.pac"

    // The tutorial.
    kSlotTutorialShared = 2921,     // the tutorials' shared package
    kSlotTutorialTopic = 2922,      // the open topic's package

    // The results (the match's result screens and the interim report).
    kSlotResultEffectImages = 146,  // "char/char_e0_img.pac"
    kSlotResultEffectPalettes = 149, // "char/char_e0_pal.pac"
    kSlotResultSharedActions = 159, // the result characters' shared actions
    kSlotResultActions = 163,       // their result actions
    kSlotResultCharacterImages = 2501,   // the result characters' images
    kSlotResultCharacterPalettes = 2502, // their palettes
    kSlotResultImages = 2503,       // the result screen's images
    kSlotResultLanguageImages = 2504, // "ETC/result_simg_lang/result_simg_<language>.pac"
    kSlotResultMonitorImages = 2505, // "ETC/result_monitor_simg.pac"
    kSlotResultObjects = 2506,      // the result screen's scene objects
    kSlotInterimImages = 2508,      // the interim report's images
    kSlotInterimObjects = 2509,     // its scene objects
    kSlotResultLive = 2795,         // "Live_Remake/Live_Remake.pac" (the match's kSlotMatchLive)
    kSlotResultVoices = 2796,       // the commentator's voice package
};

// The match's runs of slots: a player's character files, and within them the eating race's
// second character; a stage's files, and within them each kind.
constexpr int32_t kSlotMatchCharacterStride = 31;
constexpr int32_t kSlotMatchSecondCharacter = 15;
constexpr int32_t kSlotMatchStageStride = 10;
constexpr int32_t kSlotMatchStageModel = 0;
constexpr int32_t kSlotMatchStageImages = 1;
constexpr int32_t kSlotMatchStageCollision = 3;
constexpr int32_t kSlotMatchStageLayout = 4;
