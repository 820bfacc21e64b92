#pragma once

// The program block: start-up behind the splash window, then the message loop.
int Kalvenor(int argc, char* argv[]);
