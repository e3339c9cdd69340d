// The one-time battle set-up between the random seed and the main loop: the hero, its moves
// and equipment, the orc, and the battle screen objects, left in memory for later stages.
#pragma once

class BattleView;
class Character;
class Hero;

// The hero; null until the set-up runs (or when memory for it ran out). Never freed.
extern Hero* currentHero;
// The opponent, owned by the enemy catalog; null when no enemy named "Orc" could be loaded.
extern Character* currentEnemy;
// The battle view; nothing reads it in this stage. Never freed.
extern BattleView* currentBattleView;

// Builds the battle in its fixed order, which also fixes the order of every data-file read.
// Needs the window's GL context current and the scene list made. A record the data lacks is
// simply left out: a missing move is not learnt, a missing item not equipped.
void setupBattle();
