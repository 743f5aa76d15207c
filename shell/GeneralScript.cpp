#include "shell/GeneralScript.h"

#include "shell/ScriptKit.h"

namespace game {

host::Ref<GeneralScript> GeneralScript::_instance;

void GeneralScript::onCreate() {
    logFailures(
        [&] {
            GeneralScript* current = _instance.get();
            if (current && current != this) return;  // a second copy stays, unregistered
            _instance.reset(this);
        },
        host::LogLevel::Info, "Exception Occour : ");
}

void GeneralScript::onStart() {
    hasShareSheet = true;
    isExceptionHandlingSetup = false;
    SetupExceptionHandling();
}

void GeneralScript::onDisable() {
    if (logSink_) engine().log.removeSink(logSink_);
    logSink_ = 0;
}

void GeneralScript::SetupExceptionHandling() {
    if (isExceptionHandlingSetup) return;
    isExceptionHandlingSetup = true;
    if (logSink_) engine().log.removeSink(logSink_);
    logSink_ = engine().log.addSink([this](host::LogLevel level, const std::string& text) { HandleException(text, "", level); });
}

void GeneralScript::HandleException(const std::string&, const std::string&, host::LogLevel) {}

void GeneralScript::SendExceptionEmail(const std::string&, const std::string&) {}

void GeneralScript::SendEmail(const std::string&) {}

void GeneralScript::describe(host::ClassInfo<GeneralScript>& c) {
    c.field("previewImageSize", &GeneralScript::previewImageSize)
        .field("fileName", &GeneralScript::fileName)
        .field("fileNameByDate", &GeneralScript::fileNameByDate)
        .field("imageFinalPath", &GeneralScript::imageFinalPath)
        .field("isExceptionHandlingSetup", &GeneralScript::isExceptionHandlingSetup)
        .method("SetupExceptionHandling", &GeneralScript::SetupExceptionHandling)
        .method("SendEmail", &GeneralScript::SendEmail);
}

}  // namespace game
