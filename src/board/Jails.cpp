// GameMaster's slice for the jails: the opening that frees the colour ball a jail holds, and the
// next jail it brings in. The damage that opens a jail is the saucer-kind sequence of Saucers.cpp.

#include "board/Ball.h"
#include "board/BoardServices.h"
#include "board/GameMaster.h"

void GameMaster::OpenJail(Ball& jail) {
    KillBall(&jail);
    board::Ui([&](UIManager& ui) { ui.ShowReleaseEffect(&jail, nullptr, true, false, DataMaster::BombType::End, "", false); });
    // With no free piece in the pool the jail still opens and counts, leaving its place empty.
    if (Ball* freed = CreateTypeBall(jail.UFOType())) {
        freed->SetLocalPosition(jail.LocalPosition());
        ballList.push_back(freed->Handle());
    }
    ChangeJailGoalCount(1);
    DestroyBall(&jail);
    ReleaseHpMarker(jail);
    // The next jail to come: double-covered first, then covered, then plain.
    if (leftJailCover2CountAll > 0) {
        CreateJailBall(2);
    } else if (leftJailCoverCountAll > 0) {
        CreateJailBall(1);
    } else if (leftJailCountAll > 0) {
        CreateJailBall(0);
    }
    CheckCompleteAll();
}
