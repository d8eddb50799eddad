// Collects what a page reports as wrong: console errors and warnings, uncaught exceptions and
// failed requests. Only the messages of the allowlist pass, each with the reason it is harmless.
export const allowedMessages = [
  {
    pattern: /^The ScriptProcessorNode is deprecated\./,
    reason: 'SDL 2.26 plays sound through a ScriptProcessorNode; chromium names it deprecated, ' +
      'and it still plays',
  },
];

export class ConsoleWatch {
  constructor(page) {
    this.problems = [];
    this.lines = [];
    page.on('console', (message) => {
      const text = message.text();
      this.lines.push(`${message.type()}: ${text}`);
      if (['error', 'warning'].includes(message.type())) {
        this.note(`console ${message.type()}: ${text}`, text);
      }
    });
    page.on('pageerror', (error) => this.note(`uncaught: ${error.message}`, error.message));
    page.on('requestfailed', (request) =>
      this.note(`request failed: ${request.url()} (${request.failure()?.errorText})`, request.url()),
    );
    page.on('response', (response) => {
      if (response.status() >= 400) {
        this.note(`HTTP ${response.status()}: ${response.url()}`, response.url());
      }
    });
  }

  note(problem, text) {
    if (!allowedMessages.some((entry) => entry.pattern.test(text))) {
      this.problems.push(problem);
    }
  }

  // Waits for a console line that matches, for the game's own prints.
  lineMatching(pattern) {
    return this.lines.find((line) => pattern.test(line));
  }
}
