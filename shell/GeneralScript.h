#pragma once
// The process-wide services object: the registration slot, the failure-report
// hook of the catch-alls, the subscription to the engine's log and the
// screenshots handed to the share sheet.
#include <string>

#include "host/core/Assets.h"
#include "host/core/Math.h"
#include "host/routine/Script.h"
#include "host/services/Clock.h"
#include "kit/ScriptKit.h"

namespace game {

// The picture's stamp: year, month, day, "_", hour, minute, second, each in
// plain decimal without leading zeros (10:05:07 on 3 March 2024 is "202433_1057").
std::string screenshotStamp(const host::LocalTime& t);
// The name of a picture made for sharing, after the game and the date and time
// ("2024-03-03 10:05:07" gives "pretendplay 2024-03-03 10-05-07").
std::string sharedPictureName(const std::string& dateTime);

class GeneralScript : public host::Script, public FailureReporter {
public:
    static host::Ref<GeneralScript> _instance;

    host::Vec2 previewImageSize;
    std::string fileName;
    std::string fileNameByDate;
    std::string imageFinalPath;
    std::string currentDateTime;  // the request's local time, "YYYY-MM-DD HH:MM:SS"
    host::AssetRef<host::Texture> textureToSave;
    bool isExceptionHandlingSetup = false;
    bool hasShareSheet = false;  // the share request has been made (start)

    void onCreate() override;
    void onStart() override;
    void onDisable() override;

    void SetupExceptionHandling();
    void HandleException(const std::string& condition, const std::string& stackTrace, host::LogLevel type);
    void SendExceptionEmail(const std::string& exception, const std::string& function) override;
    void SendEmail(const std::string& exception);

    // Takes a picture of the screen as shown (with `objectToTempHide` hidden
    // and `objectToShowOnScreenShot` shown, each when given), saves it in the
    // cache folder's "pictures" folder, named by sharedPictureName(), and opens
    // the share sheet with it ("Save a copy" keeps it in the pictures folder).
    void TakeScreenShot(host::Object* objectToTempHide, host::Object* objectToShowOnScreenShot);
    host::Routine ScreenShot(host::Ref<host::Object> objectToTempHide,
                             host::Ref<host::Object> objectToShowOnScreenShot);
    void SaveImageForSharing(const host::AssetRef<host::Texture>& texture, const std::string& directoryName,
                             const std::string& pictureName);
    // A free file name for a picture under the data folder's `directoryName`
    // (made when missing): "NAME.png", else "NAME_2.png", "NAME_3.png" ...
    static std::string sharingFile(const std::string& directoryName, const std::string& pictureName);
    // How many frames after the picture is taken the share sheet opens (the
    // picture is written meanwhile, off the main thread).
    static constexpr int kShareWriteFrames = 12;
    void ShareImage();

    static void describe(host::ClassInfo<GeneralScript>& c);

private:
    int logSink_ = 0;
};

}  // namespace game
