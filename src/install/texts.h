#pragma once

#include <QStringView>

// Every text the installer shows of its own; the product-specific lines come from install.ini.
// The ideographic spaces (U+3000) are written as escapes so that they stay visible here.

namespace qx7::installtexts {

inline constexpr QStringView kWindowCaption = u"プログラム\u3000インストーラ";
inline constexpr QStringView kApplicationTitle = u"Install";
inline constexpr QStringView kBackButton = u"<\u3000戻る";
inline constexpr QStringView kNextButton = u"  次へ\u3000>";
inline constexpr QStringView kInstallButton = u"インストール";
inline constexpr QStringView kOpenFolderCheck = u"インストール先フォルダを開く";
inline constexpr QStringView kCancelButton = u"キャンセル";

inline constexpr QStringView kSpacerLine = u" ";
// Read for every key that install.ini lacks; it then shows in the texts and paths.
inline constexpr QStringView kMissingValue = u"Error !!";
// Failures of the system underneath are reported in English, whatever the language of the pages.
inline constexpr QStringView kPictureError = u"Cannot load the picture \"%1\": %2";
inline constexpr QStringView kNoSuchFolder = u"No such folder";
inline constexpr QStringView kCannotCreateFolder = u"Cannot create the folder";
inline constexpr QStringView kCannotReadFolder = u"Cannot read the folder";
inline constexpr QStringView kCannotCopyLink = u"Cannot copy the link";
inline constexpr QStringView kInsideSource = u"Lies inside the folder being copied";
inline constexpr QStringView kHoldsSource = u"Holds the folder being copied";
// Shown under the message of a copy that left something out.
inline constexpr QStringView kNotCopied = u"Not copied: %1";
inline constexpr QStringView kOutsideDesktop =
    u"Folder names in install.ini must stay inside their folder";

namespace japan {
inline constexpr QStringView kIntroAbout = u"----- インストールについて -----";
inline constexpr QStringView kIntroCreates = u"◇インストーラはお使いのコンピュータのデスクトップに";
inline constexpr QStringView kIntroCreatesFolder = u"フォルダを作成します";
inline constexpr QStringView kIntroNoRegistry = u"◇インストーラはレジストリーには何も登録しません";
inline constexpr QStringView kIntroUninstallAbout = u"----- アンインストールについて -----";
inline constexpr QStringView kIntroUninstall =
    u"◇デスクトップに作成されたフォルダを手動で削除して下さい";
inline constexpr QStringView kFolderPageHeading = u"------- インストール先フォルダ名 -------";
inline constexpr QStringView kInstalled = u" デスクトップにインストールされました ";
inline constexpr QStringView kFailed = u"\u3000失敗しました !! フォルダがありません\u3000";
} // namespace japan

namespace europe {
inline constexpr QStringView kIntroAbout = u"----- About installation -----";
inline constexpr QStringView kIntroCreates =
    u"The installer creates the following folder on the desktop of your computer.";
inline constexpr QStringView kIntroNoRegistry =
    u"Nothing is written in the registry during installation.";
inline constexpr QStringView kIntroUninstallAbout = u"----- About uninstallation -----";
inline constexpr QStringView kIntroUninstall =
    u"Remove the folder created at installation manually.";
inline constexpr QStringView kFolderPageHeading = u"------- Install folder name -------";
inline constexpr QStringView kInstalled = u"  Installation Completed !! ";
inline constexpr QStringView kFailed = u"Failed !! Can not find the folder.";
} // namespace europe

} // namespace qx7::installtexts
