/*
 * Opens and closes preview controllers. playFnInputEx passes the arguments and the preview context
 * to KsPlayController::open and logs the error text when that fails; closePlayer deletes what was
 * opened.
 */
#include "platform/kxloghelper/kxloghelper.h"
#include "platform/player/ksplaycontroller.h"
#include "platform/player/yqplayer.h"

IPlayController* YqPlayer::playFnInputEx(const QStringList& arguments,
                                         const AVPreviewContext* context)
{
    // A null context answers null without opening anything.
    if (!context)
        return nullptr;
    std::string error;
    KsPlayController* controller = KsPlayController::open(arguments, *context, &error);
    if (!controller)
        logDone("Player:open", 1, "%s", error.c_str());
    return controller;
}

bool YqPlayer::closePlayer(IPlayController** controller)
{
    if (!controller || !*controller)
        return false;
    delete *controller; // the destructor stops the presenter thread and waits for it
    *controller = nullptr;
    return true;
}
