#pragma once
// Application services: where the game may keep files, what the platform
// tells it (focus, pause, scene loaded), a few global switches, opening URLs
// and the registry of authored assets.
//
// Static, process-wide, main thread only. The front end (app/) feeds the
// notices and may override the defaults; everything works headless.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/reactive/Subject.h"

namespace engine {

class Application {
 public:
  // The directory for saved data, always ending in '/'. Defaults to
  // $XDG_DATA_HOME/SpaStudio/spa/ (or ~/.local/share/SpaStudio/spa/ when
  // XDG_DATA_HOME is unset or relative), created on first use like the
  // platform's preference path.
  static const std::string& PersistentDataPath();
  // The per-user default of PersistentDataPath, without the trailing '/' and
  // not created: $XDG_DATA_HOME/SpaStudio/spa when XDG_DATA_HOME is an
  // absolute path, else $HOME/.local/share/SpaStudio/spa. An empty or
  // relative HOME would put the data at the filesystem's root or wherever
  // the game happened to start, so it gives nothing, with why in `error`.
  static std::optional<std::string> DefaultDataDirectory(std::string& error);
  // Overrides the directory (command line --data-dir); a missing trailing '/'
  // is added. The directory is not created here. An empty path returns to
  // the default, worked out again from the environment.
  static void SetPersistentDataPath(std::string path);
  // Whether the game may keep anything on disk (default true). A simulation
  // that only wants its figures turns it off: the save then lives in memory
  // (a new record at start, saves that succeed without writing) and the
  // local analytics log writes nothing. The data directory is not touched.
  static bool PersistentStorageEnabled();
  static void SetPersistentStorageEnabled(bool enabled);

  // The directory of the shipped content (levels/, models/, audio/), always
  // ending in '/'. Defaults to share/spa/ beside the folder of the running
  // executable (bin/../share/spa/), which is where an install puts it and
  // where the build tree links the source tree's content, so a moved install
  // and a build tree both find theirs. Worked out once per world.
  static const std::string& ContentDirectory();
  // Overrides the directory; a missing trailing '/' is added. An empty path
  // returns to the default.
  static void SetContentDirectory(std::string path);

  // Raised by the front end when the window gains (true) or loses (false)
  // focus.
  static Subject<bool>& FocusChanged();
  // Raised by the front end with true when the game is paused (minimised,
  // quitting) and false when it resumes.
  static Subject<bool>& PauseChanged();
  // Raised once the scene has been assembled and its components created.
  static Subject<void>& SceneLoaded();
  // The name of the scene loaded last (what the scene-loaded notice was
  // about); empty until a scene says its name.
  static const std::string& SceneName();
  static void SetSceneName(std::string name);

  static const std::string& Identifier();  // default "com.spastudio.spa"
  static void SetIdentifier(std::string identifier);

  static float MasterVolume();  // [0, 1], default 1
  // Clamped to [0, 1]; NaN counts as 0.
  static void SetMasterVolume(float volume);

  static bool HapticsDisabled();  // default false
  static void SetHapticsDisabled(bool disabled);

  // The current UTC time as whole Unix seconds: the system clock unless a
  // source is installed (tests simulate days with one; an empty function
  // returns to the system clock).
  static std::int64_t UnixTimeNow();
  static void SetUnixTimeSource(std::function<std::int64_t()> source);

  static bool SplashFinished();  // default false until the front end says so
  static void SetSplashFinished(bool finished);

  // Asks the platform to open `url`: logged, recorded, and handed to the
  // installed opener if any. Never goes through a shell.
  static void OpenURL(std::string_view url);
  // Installs (or with an empty function removes) the front end's opener.
  static void SetUrlOpener(std::function<void(std::string_view)> opener);
  // Every URL requested so far, oldest first.
  static const std::vector<std::string>& OpenedUrls();

  // Registers an authored asset under its resource path (e.g.
  // "MusicPlayer/MusicPlayerSettings"); a second registration replaces the
  // first. The registry shares ownership for the rest of the process.
  static void RegisterAsset(std::string path, std::shared_ptr<void> asset, std::type_index type);
  template <class T>
  static void RegisterAsset(std::string path, std::shared_ptr<T> asset) {
    RegisterAsset(std::move(path), std::static_pointer_cast<void>(std::move(asset)), std::type_index(typeid(T)));
  }

  // The asset at `path` if one of exactly type T is registered; empty when it
  // is missing or of another type.
  template <class T>
  static std::shared_ptr<T> LoadAsset(std::string_view path) {
    return std::static_pointer_cast<T>(FindAsset(path, std::type_index(typeid(T))));
  }

 private:
  static std::shared_ptr<void> FindAsset(std::string_view path, std::type_index type);
};

}  // namespace engine
