/*
 * Keeps the application-wide settings, notices, URL log and asset registry in one State object
 * held by the current world. Apart from DefaultDataDirectory, which reads only the environment,
 * the public methods reach that object through S(), so making another world current swaps all of
 * it together. The two directories are worked out lazily: an empty string means "not known yet",
 * the first getter call fills it, and setting an empty path brings the default back. Nothing here
 * takes a lock.
 */
#include "engine/platform/Application.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/world/World.h"

namespace engine {
namespace {

// The pointer has lost its static type, so the type index beside it is what lets FindAsset refuse
// a mismatched request.
struct AssetEntry {
  std::shared_ptr<void> asset;  // shared with whoever loaded it
  std::type_index type;         // the type it was registered as
};

struct State {
  std::string dataPath;  // empty until first asked for or set
  std::string contentPath;  // empty until first asked for or set
  bool storageEnabled = true;
  std::string identifier = "com.spastudio.spa";
  float masterVolume = 1.0f;
  bool hapticsDisabled = false;
  bool splashFinished = false;
  std::function<void(std::string_view)> urlOpener;
  std::function<std::int64_t()> unixTimeSource;  // empty: the system clock
  std::vector<std::string> openedUrls;
  // The transparent comparator lets FindAsset search with a string_view without building a string
  // first.
  std::map<std::string, AssetEntry, std::less<>> assets;
  Subject<bool> focusChanged;
  Subject<bool> pauseChanged;
  Subject<void> sceneLoaded;
  std::string sceneName;
};

// Looked up anew on each call, so references handed out by the getters belong to the world that
// was current at that moment.
State& S() { return World::Current().Get<State>(); }

// An empty path stays empty because State reads it as "use the default"; adding the slash would
// turn it into the filesystem root. "saves" becomes "saves/", while "saves/" is unchanged.
std::string WithSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path.push_back('/');
  return path;
}

std::string DefaultDataPath() {
  std::string error;
  std::filesystem::path dir;
  if (const auto found = Application::DefaultDataDirectory(error)) {
    dir = *found;
  } else {
    Log::Warning("Application:: " + error + "; keeping data in the working directory");
    dir = std::filesystem::current_path() / "SpaStudio" / "spa";
  }
  std::error_code ec;
  // A failure here is only logged: the path is still returned and then cached by
  // PersistentDataPath, so creation is not tried again until the path is reset.
  std::filesystem::create_directories(dir, ec);
  if (ec) Log::Warning("Application:: Cannot create data directory " + dir.string() + ": " + ec.message());
  return WithSlash(dir.string());
}

// The running program's own file, through the kernel's link (symbolic links
// to the program resolved, so a link in ~/bin still finds the install).
std::string DefaultContentPath() {
#ifdef __EMSCRIPTEN__
  // The browser page has no program file; web/Web.cmake packs the content
  // into the page's file system at /content.
  return "/content/";
#endif
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) {
    Log::Warning("Application:: Cannot find the running program (" + ec.message() +
                 "); looking for content in the working directory");
    // If the working directory cannot be read either, current_path(ec) gives an empty path and the
    // result is the relative "share/spa/".
    return WithSlash((std::filesystem::current_path(ec) / "share" / "spa").string());
  }
  // The first parent_path drops the program's name and the second its folder: /opt/game/bin/run
  // gives /opt/game/share/spa/.
  return WithSlash((exe.parent_path().parent_path() / "share" / "spa").lexically_normal().string());
}

}  // namespace

const std::string& Application::ContentDirectory() {
  State& s = S();
  if (s.contentPath.empty()) s.contentPath = DefaultContentPath();
  return s.contentPath;
}

void Application::SetContentDirectory(std::string path) { S().contentPath = WithSlash(std::move(path)); }

const std::string& Application::PersistentDataPath() {
  State& s = S();
  // Working out the default also creates the directory, so the first call may touch the disk; a
  // path that was set explicitly skips this.
  if (s.dataPath.empty()) s.dataPath = DefaultDataPath();
  return s.dataPath;
}

std::optional<std::string> Application::DefaultDataDirectory(std::string& error) {
  const std::filesystem::path tail = std::filesystem::path("SpaStudio") / "spa";
  // The XDG rule: a value that is not an absolute path is to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    return (std::filesystem::path(xdg) / tail).string();
  }
  const char* home = std::getenv("HOME");
  // An empty HOME is caught before the check for a leading slash, so each case gets its own
  // message.
  if (home == nullptr || home[0] == '\0') {
    error = "HOME is not set and XDG_DATA_HOME is not an absolute path, so there is no per-user data directory";
    return std::nullopt;
  }
  if (home[0] != '/') {
    error = std::string("HOME is not an absolute path (\"") + home +
            "\") and XDG_DATA_HOME is not one either, so there is no per-user data directory";
    return std::nullopt;
  }
  return (std::filesystem::path(home) / ".local" / "share" / tail).string();
}

void Application::SetPersistentDataPath(std::string path) { S().dataPath = WithSlash(std::move(path)); }

bool Application::PersistentStorageEnabled() { return S().storageEnabled; }
void Application::SetPersistentStorageEnabled(bool enabled) { S().storageEnabled = enabled; }

Subject<bool>& Application::FocusChanged() { return S().focusChanged; }

Subject<bool>& Application::PauseChanged() { return S().pauseChanged; }

Subject<void>& Application::SceneLoaded() { return S().sceneLoaded; }
const std::string& Application::SceneName() { return S().sceneName; }
void Application::SetSceneName(std::string name) { S().sceneName = std::move(name); }

const std::string& Application::Identifier() { return S().identifier; }
void Application::SetIdentifier(std::string identifier) { S().identifier = std::move(identifier); }

float Application::MasterVolume() { return S().masterVolume; }
void Application::SetMasterVolume(float volume) {
  // Both comparisons in the clamp below are false for NaN, which would otherwise be stored as it
  // is.
  if (std::isnan(volume)) volume = 0.0f;
  S().masterVolume = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
}

bool Application::HapticsDisabled() { return S().hapticsDisabled; }
void Application::SetHapticsDisabled(bool disabled) { S().hapticsDisabled = disabled; }

std::int64_t Application::UnixTimeNow() {
  State& s = S();
  if (s.unixTimeSource) return s.unixTimeSource();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}
void Application::SetUnixTimeSource(std::function<std::int64_t()> source) { S().unixTimeSource = std::move(source); }

bool Application::SplashFinished() { return S().splashFinished; }
void Application::SetSplashFinished(bool finished) { S().splashFinished = finished; }

void Application::OpenURL(std::string_view url) {
  State& s = S();
  Log::Info("Application:: OpenURL " + std::string(url));
  // Recorded before the opener runs, so an opener that reads OpenedUrls already finds this request
  // there. The copy also means the caller's text need not outlive the call.
  s.openedUrls.emplace_back(url);
  if (s.urlOpener) s.urlOpener(url);
}

void Application::SetUrlOpener(std::function<void(std::string_view)> opener) { S().urlOpener = std::move(opener); }

const std::vector<std::string>& Application::OpenedUrls() { return S().openedUrls; }

void Application::RegisterAsset(std::string path, std::shared_ptr<void> asset, std::type_index type) {
  auto& assets = S().assets;
  auto it = assets.find(path);
  if (it != assets.end()) {
    // Replacing an entry releases only the registry's share of the old asset; holders of an
    // earlier pointer keep theirs. The new entry may have a different type.
    it->second = AssetEntry{std::move(asset), type};
  } else {
    assets.emplace(std::move(path), AssetEntry{std::move(asset), type});
  }
}

std::shared_ptr<void> Application::FindAsset(std::string_view path, std::type_index type) {
  auto& assets = S().assets;
  auto it = assets.find(path);
  // The match is exact, so asking for a base class of the registered type finds nothing.
  // LoadAsset's static cast from void relies on this test.
  if (it == assets.end() || it->second.type != type) return nullptr;
  return it->second.asset;
}

}  // namespace engine
