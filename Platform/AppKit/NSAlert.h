#pragma once

// Message boxes. Stand-in for the alert class of the platform's windowing framework: an alert
// with a headline (the message text), a text below it, a style and one button. runModal shows
// it application-modally: the answer handler of Platform/Headless/AnswerHandlers.h is asked
// from inside the alert's modal loop (the run loop runs in the modal-panel mode, so
// default-mode timers wait), and without a handler the alert is printed to standard error and
// answered at once. The alert stays alive until runModal returns, even when the handler
// releases it.
//
// Messages (Send, ObjCRuntime.h) of the class "NSAlert" (alloc, init, release: NSObject's):
//   -setMessageText:(id NSString), -messageText -> id           nil shows as empty
//   -setInformativeText:(id NSString), -informativeText -> id   nil shows as empty
//   -setAlertStyle:(NSUInteger), -alertStyle -> NSUInteger      NSAlertStyle below; any other
//                                                               value is kept and shown as is
//   -runModal -> NSInteger                                      NSAlertFirstButtonReturn
// Main thread.

#include "Platform/Foundation/ObjCRuntime.h"

enum : NSUInteger
{
    NSAlertStyleWarning = 0,
    NSAlertStyleInformational = 1,
    NSAlertStyleCritical = 2
};

enum : NSInteger
{
    NSAlertFirstButtonReturn = 1000
};
