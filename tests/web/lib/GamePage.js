// The game's page in the browser, seen and touched as a player does: screenshots of what is on
// the screen, and taps through real touch events on the canvas. The game's QA hook (docs/web.md)
// only tells where things are and what the game holds; it never plays for the test.
import { ConsoleWatch } from './ConsoleWatch.js';

export class GamePage {
  constructor(page, address) {
    this.page = page;
    this.address = address;
    this.console = new ConsoleWatch(page);
  }

  // Loads the page and waits until the game's runtime runs its frames.
  async open() {
    await this.page.goto(`${this.address}/coaster.html`);
    await this.waitForGame();
  }

  async reload() {
    await this.page.reload();
    await this.waitForGame();
  }

  async waitForGame() {
    await this.page.waitForFunction(
      () => typeof Module !== 'undefined' && Module.calledRun && Module.ccall,
      null,
      { timeout: 60000 },
    );
  }

  async snapshot() {
    return this.page.evaluate(() => JSON.parse(Module.ccall('coaster_qa_snapshot', 'string', [], [])));
  }

  // Polls the snapshot until check(snapshot) holds; the message says what never came.
  async waitForSnapshot(check, what, timeoutMs = 90000) {
    const end = Date.now() + timeoutMs;
    let last;
    while (Date.now() < end) {
      last = await this.snapshot();
      // null until the browser's storage is loaded and the game has started
      if (last && check(last)) {
        return last;
      }
      await this.page.waitForTimeout(100);
    }
    const state = last && {
      frame: last.frame,
      level: last.level,
      winPanel: last.ui?.winPanel,
      losePanel: last.ui?.losePanel,
      waitingLine: last.waitingLine,
      vehicleQueue: last.vehicleQueue,
      board: last.board?.cells?.filter((cell) => cell.hasPerson).map((cell) => [cell.row, cell.col]),
    };
    throw new Error(
      `${what} did not happen within ${timeoutMs} ms; the game: ${JSON.stringify(state)}; ` +
        `console:\n${this.console.lines.join('\n')}`,
    );
  }

  // Where the head of the figure on the cell is drawn, in the page's CSS pixels; null when none.
  async figureHead(row, col) {
    return this.page.evaluate(
      ([r, c]) => {
        const head = JSON.parse(
          Module.ccall('coaster_qa_figure_head', 'string', ['number', 'number'], [r, c]),
        );
        if (!head) {
          return null;
        }
        const box = Module.canvas.getBoundingClientRect();
        return {
          x: box.left + (head.x / head.screenWidth) * box.width,
          y: box.top + (1 - head.y / head.screenHeight) * box.height,
        };
      },
      [row, col],
    );
  }

  async tapHead(row, col) {
    const head = await this.figureHead(row, col);
    if (!head) {
      throw new Error(`no figure stands on cell ${row} ${col}`);
    }
    await this.page.touchscreen.tap(head.x, head.y);
    return head;
  }

  // The centre of a shown interface element (a QA script's tap-ui names), in CSS pixels.
  async uiElement(name) {
    return this.page.evaluate((elementName) => {
      const element = JSON.parse(
        Module.ccall('coaster_qa_ui_element', 'string', ['string'], [elementName]),
      );
      if (!element) {
        return null;
      }
      const box = Module.canvas.getBoundingClientRect();
      return {
        x: box.left + (element.x / element.screenWidth) * box.width,
        y: box.top + (1 - element.y / element.screenHeight) * box.height,
      };
    }, name);
  }

  async waitForUi(name, timeoutMs = 30000) {
    const end = Date.now() + timeoutMs;
    while (Date.now() < end) {
      const point = await this.uiElement(name);
      if (point) {
        return point;
      }
      await this.page.waitForTimeout(100);
    }
    throw new Error(`the interface never showed ${name} taking presses`);
  }

  async tapUi(name) {
    const point = await this.waitForUi(name);
    await this.page.touchscreen.tap(point.x, point.y);
    return point;
  }

  // Waits until every committed write has reached the browser's database: no copy runs or is
  // queued and no write is held, as the game itself reports.
  async waitForStored(timeoutMs = 15000) {
    const end = Date.now() + timeoutMs;
    while (Date.now() < end) {
      const storage = await this.page.evaluate(() =>
        JSON.parse(Module.ccall('coaster_qa_storage', 'string', [], [])),
      );
      if (storage.loaded && !storage.copyPending) {
        return;
      }
      await this.page.waitForTimeout(20);
    }
    throw new Error("the game's writes never all reached the browser's database");
  }

  async screenshot(path) {
    return this.page.screenshot({ path });
  }
}
