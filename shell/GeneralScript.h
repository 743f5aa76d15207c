#pragma once
// The process-wide services object: the registration slot, the failure-report
// hook of the catch-alls, the subscription to the engine's log and the share
// request that screenshots use.
#include <string>

#include "host/core/Math.h"
#include "host/routine/Script.h"

namespace game {

class GeneralScript : public host::Script {
public:
    static host::Ref<GeneralScript> _instance;

    host::Vec2 previewImageSize;
    std::string fileName;
    std::string fileNameByDate;
    std::string imageFinalPath;
    bool isExceptionHandlingSetup = false;
    bool hasShareSheet = false;  // the share request has been made (start)

    void onCreate() override;
    void onStart() override;
    void onDisable() override;

    void SetupExceptionHandling();
    void HandleException(const std::string& condition, const std::string& stackTrace, host::LogLevel type);
    void SendExceptionEmail(const std::string& exception, const std::string& function);
    void SendEmail(const std::string& exception);

    static void describe(host::ClassInfo<GeneralScript>& c);

private:
    int logSink_ = 0;
};

}  // namespace game
