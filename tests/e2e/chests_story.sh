#!/usr/bin/env bash
# A player wins the first level, which drops a rare chest (forced), claims it on the prompt,
# collects the reward and puts the chest in a slot. The game is started again with the device
# clock past the chest's three hours: the slot is unlocked at once. Opening it and killing the
# game before the claim loses nothing: the chest is still there on the next start. Opened and
# claimed, the loot is credited, and after another start the slot is empty and the balances hold
# the loot once.
set -euo pipefail
build="$1"
source="$2"
source "$source/tests/e2e/lib/consent_answered.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export COASTER_CONTENT_DIR="$source/content"
data="$work/data"

run() {
    local name="$1" clock="$2"
    shift 2
    "$build/coaster" "${consent_answered[@]}" --headless --seed 5 --data-dir "$data" --device-utc "$clock" \
        --script "$work/$name.txt" "$@" > "$work/$name.out" 2>&1 || {
        echo "run $name failed: $(cat "$work/$name.out")"
        exit 1
    }
}

cat > "$work/win.txt" <<'SCRIPT'
wait 3
tap-cell 0 0
tap-cell 0 1
tap-cell 0 2
wait 1
tap-cell 1 0
tap-cell 1 1
tap-cell 1 2
wait 4
# the chest comes before the win panel
expect chests.prompt.shown true
expect chests.prompt.kind Rare
expect ui.winPanel false
expect chests.inventory.Rare 1
wait 2
expect chests.prompt.claimShown true
tap-ui ChestPromptClaimButton
expect chests.prompt.shown false
expect ui.winPanel true
tap-ui normalRewardButton
wait 8
expect economy.coins 1300
expect prefs.Rare 1
# on the menu now: the chest page, the rare chest into the first slot
tap-ui Menu_OnChestButton
wait 1
expect chests.buttons.Rare 1
tap-ui ChestButton_Rare
frames 2
expect chests.inventory.Rare 0
expect chests.slots.0.kind Rare
expect chests.slots.0.state Unlocking
expect chests.slots.0.face InProgress
expect chests.slots.0.timerText "03:00:00"
expect prefs.ChestType0 2
SCRIPT
run win 2030-01-01T00:00:00Z --chest-drop Rare

# Four hours later on the device clock: unlocked as the game starts.
cat > "$work/open.txt" <<SCRIPT
frames 2
expect chests.slots.0.state Unlocked
wait 3
tap-ui Menu_OnChestButton
wait 1
expect chests.slots.0.face Unlocked
tap-ui ChestSlot0
expect chests.rewardPanel.shown true
expect chests.slots.0.kind Empty
dump $work/opened.json
kill-self
SCRIPT
set +e
"$build/coaster" "${consent_answered[@]}" --headless --seed 5 --data-dir "$data" --device-utc 2030-01-01T04:00:00Z \
    --script "$work/open.txt" > "$work/open.out" 2>&1
status=$?
set -e
[ "$status" -eq 137 ] || { echo "the opening run ended with $status: $(cat "$work/open.out")"; exit 1; }

# Killed before the claim: the chest is still in its slot, nothing was credited.
cat > "$work/claim.txt" <<SCRIPT
frames 2
expect chests.slots.0.kind Rare
expect chests.slots.0.state Unlocked
expect economy.coins 1300
wait 3
tap-ui Menu_OnChestButton
wait 1
tap-ui ChestSlot0
dump $work/shown.json
tap-ui ChestRewardClaimButton
expect chests.rewardPanel.shown false
dump $work/claimed.json
SCRIPT
run claim 2030-01-01T04:05:00Z

loot_coins=$(jq '.chests.pendingLoot.coins' "$work/shown.json")
loot_gems=$(jq '.chests.pendingLoot.gems' "$work/shown.json")
cards=$(jq '.chests.rewardPanel.cards | length' "$work/shown.json")
[ "$loot_coins" -ge 400 ] && [ "$loot_coins" -le 850 ] || { echo "rare coins $loot_coins"; exit 1; }
[ "$cards" -ge 1 ] || { echo "no reward cards"; exit 1; }
[ "$(jq '.chests.rewardPanel.cards[0].text' "$work/shown.json")" = "\"x$loot_coins\"" ] ||
    { echo "the first card is not the coins"; exit 1; }

cat > "$work/after.txt" <<SCRIPT
frames 2
expect chests.slots.0.kind Empty
expect prefs.ChestType0 0
expect chests.inventory.Rare 0
expect economy.coins $((1300 + loot_coins))
expect economy.gems $((25 + loot_gems))
SCRIPT
run after 2030-01-02T00:00:00Z
for p in Pass Slots Swap; do
    won=$(jq ".chests.pendingLoot.powerups.$p" "$work/shown.json")
    have=$(jq ".economy.powerups.$p.count" "$work/claimed.json")
    [ "$won" -eq "$have" ] || { echo "$p: won $won, have $have"; exit 1; }
done
echo "ok"
