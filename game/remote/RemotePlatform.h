#pragma once

// Which build's keys are read: the iOS keys on iOS, the Android keys everywhere else.
enum class RemotePlatform { Android, Ios, Other };
