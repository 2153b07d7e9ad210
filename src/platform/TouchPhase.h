#pragma once

// The phases of one finger's touch on an object.
enum class TouchPhase { Press, Move, Release, Cancel };
