#include "shell/GeneralScript.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <stdexcept>

#include "ads/AssignAdIds_QZ.h"
#include "host/render/ImageCodec.h"
#include "host/render/RenderSystem.h"
#include "host/services/DataFolder.h"
#include "host/services/ShareSheet.h"
#include "kit/ScriptKit.h"

namespace game {

host::Ref<GeneralScript> GeneralScript::_instance;

void GeneralScript::onCreate() {
    logFailures(
        [&] {
            GeneralScript* current = _instance.get();
            if (current && current != this) return;  // a second copy stays, unregistered
            _instance.reset(this);
            failureReporter().provide(*this, *this);
        },
        host::LogLevel::Info, "Exception Occour : ");
}

void GeneralScript::onStart() {
    hasShareSheet = true;
    // Cleared so that the guard in SetupExceptionHandling lets this call through, whatever value
    // the field held.
    isExceptionHandlingSetup = false;
    SetupExceptionHandling();
}

// The sink's lambda captures this, so the sink has to go when the script is disabled. Zero stands
// for no subscription, which makes a repeated call do nothing.
void GeneralScript::onDisable() {
    if (logSink_) engine().log.removeSink(logSink_);
    logSink_ = 0;
}

void GeneralScript::SetupExceptionHandling() {
    if (isExceptionHandlingSetup) return;
    isExceptionHandlingSetup = true;
    // Drops an earlier subscription first; otherwise each log line would reach HandleException
    // twice.
    if (logSink_) engine().log.removeSink(logSink_);
    logSink_ = engine().log.addSink(
        [this](host::LogLevel level, const std::string& text) { HandleException(text, "", level); });
}

void GeneralScript::HandleException(const std::string&, const std::string&, host::LogLevel) {}

void GeneralScript::SendExceptionEmail(const std::string&, const std::string&) {}

void GeneralScript::SendEmail(const std::string&) {}

std::string screenshotStamp(const host::LocalTime& t) {
    auto n = [](int v) { return std::to_string(v); };
    return n(t.year) + n(t.month) + n(t.day) + "_" + n(t.hour) + n(t.minute) + n(t.second);
}

std::string sharedPictureName(const std::string& dateTime) {
    std::string name = "pretendplay " + dateTime;
    for (char& c : name)
        if (c == ':') c = '-';  // not every file system takes a colon
    return name;
}

void GeneralScript::TakeScreenShot(host::Object* objectToTempHide, host::Object* objectToShowOnScreenShot) {
    host::Clock* clock = host::clock();
    // The time is read once, so the readable text and the file stamp describe the same second. A
    // temporary system clock steps in when no clock is installed.
    host::LocalTime now = clock ? clock->now() : host::SystemClock().now();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    currentDateTime = text;
    fileNameByDate = screenshotStamp(now);
    startRoutine(
        ScreenShot(host::Ref<host::Object>(objectToTempHide), host::Ref<host::Object>(objectToShowOnScreenShot)));
}

host::Routine GeneralScript::ScreenShot(host::Ref<host::Object> objectToTempHide,
                                        host::Ref<host::Object> objectToShowOnScreenShot) {
    if (auto* o = objectToTempHide.get()) o->setActive(false);
    if (auto* o = objectToShowOnScreenShot.get()) o->setActive(true);
    co_await host::EndOfFrame();
    // The picture as the screen shows it now (24-bit RGB when saved).
    auto* render = engine().system<host::RenderSystem>();
    textureToSave = render ? render->captureScreen() : nullptr;
    co_await host::EndOfFrame();
    if (auto* o = objectToTempHide.get()) o->setActive(true);
    if (auto* o = objectToShowOnScreenShot.get()) o->setActive(false);
    if (!textureToSave) throw std::runtime_error("there is no picture of the screen to save");
    // Encoding a 1920x1080 PNG takes the better part of a tenth of a second:
    // it and the write run on a worker while the game goes on. The share
    // sheet opens a fixed number of frames later (the same frame on every
    // run of a scenario), waiting out the worker only if it is not done.
    std::string file = sharingFile("pictures", sharedPictureName(currentDateTime));
    std::future<std::string> written = std::async(std::launch::async, [picture = textureToSave, file] {
        std::string error;
        host::writeBytes(file, host::encodePng(*picture, false), error);
        return error;
    });
    for (int i = 0; i < kShareWriteFrames; ++i) co_await host::NextFrame{};
    if (std::string error = written.get(); !error.empty()) throw std::runtime_error(error);
    imageFinalPath = file;
    ShareImage();
}

std::string GeneralScript::sharingFile(const std::string& directoryName, const std::string& pictureName) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(host::cacheDataPath()) / directoryName;
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Two pictures in one second: a name already taken gets "_2", "_3" ...
    // instead of replacing an earlier picture.
    fs::path file = dir / (pictureName + ".png");
    for (int n = 2; fs::exists(file, ec); ++n) file = dir / (pictureName + "_" + std::to_string(n) + ".png");
    // Taken at once (empty), so a second picture asked for before the first
    // is written gets a name of its own.
    std::ofstream{file, std::ios::binary};
    return file.string();
}

void GeneralScript::SaveImageForSharing(const host::AssetRef<host::Texture>& texture, const std::string& directoryName,
                                        const std::string& pictureName) {
    if (!texture) throw std::runtime_error("there is no picture of the screen to save");
    std::string file = sharingFile(directoryName, pictureName);
    std::string error;
    if (!host::writeBytes(file, host::encodePng(*texture, false), error)) throw std::runtime_error(error);
    imageFinalPath = file;
    ShareImage();
}

void GeneralScript::ShareImage() {
    host::ShareSheet* sheet = host::shareSheet();
    // Without a share sheet the picture simply stays saved on disk.
    if (!sheet) return;
    AssignAdIds_QZ* ads = AssignAdIds_QZ::instance.get();
    sheet->setText(ads ? ads->textToShare : std::string());
    sheet->addFile(imageFinalPath);
    sheet->open();
}

void GeneralScript::describe(host::ClassInfo<GeneralScript>& c) {
    c.field("previewImageSize", &GeneralScript::previewImageSize)
        .field("fileName", &GeneralScript::fileName)
        .field("fileNameByDate", &GeneralScript::fileNameByDate)
        .field("imageFinalPath", &GeneralScript::imageFinalPath)
        .field("currentDateTime", &GeneralScript::currentDateTime)
        .field("isExceptionHandlingSetup", &GeneralScript::isExceptionHandlingSetup)
        .method("SetupExceptionHandling", &GeneralScript::SetupExceptionHandling)
        .method("SendEmail", &GeneralScript::SendEmail)
        .method("ShareImage", &GeneralScript::ShareImage);
}

}  // namespace game
