#pragma once

class AppContext;

// Puts the to-do screen on the "To-Do Lists" page.
void registerEvents(AppContext& context);
