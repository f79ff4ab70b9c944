#pragma once

// Gives the test process its own HOME and XDG folders before any Qt object reads them.
void isolateTestEnvironment();
