/*
 * Defines the three attribute keys as constant CF strings, which CTLine reads when it builds a
 * line.
 */
#include "Platform/CoreText/CTStringAttributes.h"

const CFStringRef kCTFontAttributeName = CFStringMakeConstantString("CTFont");
const CFStringRef kCTForegroundColorAttributeName = CFStringMakeConstantString("CTForegroundColor");
const CFStringRef kCTUnderlineStyleAttributeName = CFStringMakeConstantString("CTUnderlineStyle");
